// The OpenGL API the renderer is written against, and what kind of context is current.
//
// On the desktop, OpenGL 3.3 core or OpenGL ES 3.0 through libepoxy (which loads whichever the
// window's context is); in the browser, WebGL 2, which is OpenGL ES 3.0 through the toolchain's own
// headers. The renderer uses only what both offer, so this is the one place that tells them apart.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace lb::render {

// True for desktop OpenGL, false for OpenGL ES (WebGL 2 included).
inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

// The current context's version times ten (33 for 3.3).
inline int GlVersion() {
#ifdef __EMSCRIPTEN__
  return 30;  // WebGL 2 is OpenGL ES 3.0
#else
  return epoxy_gl_version();
#endif
}

}  // namespace lb::render
