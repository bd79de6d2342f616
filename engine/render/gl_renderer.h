// The OpenGL renderer: GL 3.3 core or OpenGL ES 3.0 (WebGL 2 in the browser); see gl_api.h.
//
// Create it after a GL context is current (GameWindow makes one). EndFrame draws the frame straight
// into the window's framebuffer when it can (no multisampling, the window has depth and is the
// frame's size); otherwise into a framebuffer of its own (multisampled when asked), resolved and
// copied to the window. The caller swaps buffers. The last finished frame's draws are kept, and
// ReadPixels draws them again off screen, so a screenshot works at any time, even after the frame
// was presented (it shows resources as they are when it is taken).
// Passes: shadow map (512 x 512 by default, fitted to the light's shadow region; filtered, so the
// soft edges of a ball's and a pin's shadows look the same as at 1024 for a quarter of the
// rasterising), the sky gradient over the whole view (no depth test: cheapest on a software
// rasteriser), opaque meshes
// front to back, transparent meshes back to front, lines, then the 2D pass from one vertex upload
// (quads regrouped into few draws, batch_merge.h). Each mesh material runs a shader compiled for it
// (unlit, lit or matte, each with or without shadows). The view's mirror (see camera.h) makes
// clockwise on screen the front face.
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace lb::render {

struct GlRendererOptions {
  int msaa_samples = 0;  // 0 = off (the default: multisampling is costly on software GL)
  int shadow_map_size = 512;
  // Mipmapped textures blend between two mip levels (trilinear) only when asked: by default they
  // take the nearest level, bilinearly filtered, which costs a software rasteriser (and a phone's
  // GPU) half as many texel reads and looks the same on the lane's boards and the balls' covers.
  bool trilinear = false;
  // The 3D view's resolution relative to the frame, in [kMinRenderScale, 1]: below 1 the meshes,
  // sky and lines are drawn into a smaller framebuffer and stretched (linearly filtered) over the
  // frame before the 2D pass, which always runs at full resolution. Multisampling then applies to
  // the smaller 3D view.
  float render_scale = kDefaultRenderScale;
  // Lines of text drawn alike in two frames running are drawn once into an atlas of labels and
  // then as one quad each (label_cache.h); off, every line is drawn glyph by glyph every frame.
  bool cache_labels = true;

  static constexpr float kMinRenderScale = 0.25f;
  // The default is what holds the lane at 60 frames a second on two software-rasterised cores at
  // 720 x 1280 (each 0.05 is about 8% of the lane's frame): the 3D view is a little softer than at
  // 0.65, which a phone's dense screen hides, and the interface stays sharp.
  static constexpr float kDefaultRenderScale = 0.55f;
};

// Whether the window these options draw into should have a depth buffer: only when the 3D view is
// drawn at the window's own resolution (otherwise the view's own target holds the depth, and a
// window without one is cheaper to draw the stretch and the interface into).
bool WindowWantsDepth(const GlRendererOptions& options);

// Returns nullptr and sets `error` when no usable context is current or the shaders fail.
std::unique_ptr<Renderer> CreateGlRenderer(const GlRendererOptions& options, std::string* error);

// Where EndFrame copies the frame to (the window's drawable size); defaults to the frame's size.
// A no-op for renderers that are not GL.
void SetGlOutputSize(Renderer& renderer, int width, int height);

// Changes the 3D view's resolution scale from the next frame on (clamped to [kMinRenderScale, 1];
// non-finite values are ignored). A no-op for renderers that are not GL.
void SetGlRenderScale(Renderer& renderer, float scale);
// The scale in use; 1 for renderers that are not GL.
float GlRenderScale(const Renderer& renderer);

// Waits until the frame handed to GL so far is drawn (glFinish): what a frame's work took, for
// dynamic resolution, is known once it returns. A no-op for renderers that are not GL.
void FinishGlFrame(Renderer& renderer);

// "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe ..." for logs; empty when not GL.
std::string GlDescription(const Renderer& renderer);

}  // namespace lb::render
