// Gives back to the system the memory the process no longer uses: what it has freed, and the pages
// of code that only start-up ran (ReleaseMappedCode, below). The C library keeps freed pages (in
// the main heap and in the arenas of the threads that painted or synthesised) for later reuse, so
// the scratch memory of start-up, of painting a picture or of synthesising a sound would stay
// resident for the rest of the run; it is handed back after each of those instead.
//
// Rules for ReleaseFreedMemory: costs a few milliseconds at most (it walks the free lists); call it
// after work that freed a lot, never every frame. A no-op where the C library offers no way to do
// it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lb {

void ReleaseFreedMemory();

// Hands back the pages of code and read-only data that the process maps from files (the program,
// its libraries, the graphics driver's shader compiler) and holds no private copy of. Those pages
// are the files' own, so the process stops holding them at no risk: what it runs again maps back
// in from the system's file cache on first touch, with the same contents. Start-up touches far more
// code than a frame of play runs (the driver's compiler alone is tens of MiB), and it would
// otherwise stay resident for the whole run.
//
// Rules: costs a few milliseconds (it reads the process's map of its memory); call it when a burst
// of one-off work is over (after start-up, after a scene's first frames), never every frame. A
// mapping that may be written, or has pages copied out of its file, is never touched. A no-op where
// the system offers no way to do it.
void ReleaseMappedCode();

// One range of the address space, [begin, end).
struct MappedRange {
  uintptr_t begin = 0;
  uintptr_t end = 0;
  friend bool operator==(const MappedRange&, const MappedRange&) = default;
};

// The mappings of a process's memory map (the text of Linux's /proc/PID/smaps) that
// ReleaseMappedCode hands back: private, not writable, mapped from a file, with no anonymous
// (copied-out) pages.
std::vector<MappedRange> ReleasableCodeMappings(std::string_view smaps);

// Has every large block (128 KiB and up: pictures, mip levels, blocks of sound) allocated on its
// own pages, so freeing it hands the pages straight back. By default the C library raises that
// size each time such a block is freed, after which large blocks come from the heap and leave it
// fragmented, keeping pages resident that nothing uses. And every thread shares the one heap: the
// threads that paint, synthesise or compile shaders would otherwise each keep a heap of their own
// with its own free pages (their large blocks, the costly part, never touch a heap anyway). Call it
// once, before any thread starts.
void ReturnLargeBlocksOnFree();

}  // namespace lb
