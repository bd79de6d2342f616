// Gives back to the system the memory the process has freed. The C library keeps freed pages (in
// the main heap and in the arenas of the threads that painted or synthesised) for later reuse, so
// the scratch memory of start-up, of painting a picture or of synthesising a sound would stay
// resident for the rest of the run; it is handed back after each of those instead.
//
// Rules: costs a few milliseconds at most (it walks the free lists); call it after work that freed
// a lot, never every frame. A no-op where the C library offers no way to do it.
#pragma once

namespace lb {

void ReleaseFreedMemory();

// Has every large block (128 KiB and up: pictures, mip levels, blocks of sound) allocated on its
// own pages, so freeing it hands the pages straight back. By default the C library raises that
// size each time such a block is freed, after which large blocks come from the heap and leave it
// fragmented, keeping pages resident that nothing uses. And every thread shares the one heap: the
// threads that paint, synthesise or compile shaders would otherwise each keep a heap of their own
// with its own free pages (their large blocks, the costly part, never touch a heap anyway). Call it
// once, before any thread starts.
void ReturnLargeBlocksOnFree();

}  // namespace lb
