// The rendering interface the game feeds: resources by handle, then one frame at a time.
//
// A frame is BeginFrame (camera, light, environment), any number of DrawMesh and DrawLine calls
// (the 3D view: opaque meshes, then transparent ones back to front, then lines), then the 2D
// interface pass in submission order (DrawQuad2D and DrawText2D; later is on top), then EndFrame.
// Draw calls outside BeginFrame/EndFrame are logged and ignored. Bad resources (an invalid mesh,
// a texture with the wrong number of pixels) are logged and rejected with a none handle; stale or
// none handles draw nothing. ReadPixels returns the last finished frame (RGBA, rows bottom to top).
//
// Implementations: the GL renderer (gl_renderer.h) and NullRenderer (headless: accepts everything,
// draws nothing, answers sizes). Both share the same validation so headless runs reject what a
// windowed run would. Textures made from a source (CreateTextureFrom) are painted when first drawn:
// the GL renderer makes every such texture a frame needs before it draws the frame (in parallel),
// the null renderer never does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_2d.h"
#include "engine/render/font.h"
#include "engine/render/lighting.h"
#include "engine/render/line_draw.h"
#include "engine/render/material_desc.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mip_chain.h"
#include "engine/render/render_handles.h"
#include "engine/render/texture_data.h"
#include "engine/render/texture_source.h"

namespace lb::render {

// How a texture samples beyond its edges: repeat (tiling surfaces) or clamp (UI art, atlases).
enum class TextureWrap { kRepeat, kClamp };

struct DrawOptions {
  bool casts_shadow = true;
  bool receives_shadow = true;
  friend bool operator==(const DrawOptions&, const DrawOptions&) = default;
};

// Counts of the last finished frame, for tests, the overlay and benchmarks.
struct FrameStats {
  int meshes = 0;     // DrawMesh calls that drew
  int triangles = 0;  // 3D triangles submitted (main pass)
  int shadow_casters = 0;
  int lines = 0;
  int quads_2d = 0;    // DrawQuad2D calls that drew (GL: plus each line of text: one quad as a
                       // cached label, or one a glyph and effect)
  int texts_2d = 0;    // DrawText2D calls
  int draw_calls = 0;  // GPU draw calls, all passes
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual std::string_view Name() const = 0;
  // True for a renderer whose frames nobody sees (the headless one): systems may skip building
  // draw submissions it would only throw away. Resources are still created and checked.
  virtual bool DiscardsFrames() const { return false; }

  virtual MeshHandle CreateMesh(const MeshData& mesh) = 0;
  virtual bool UpdateMesh(MeshHandle mesh, const MeshData& data) = 0;
  virtual void DestroyMesh(MeshHandle mesh) = 0;
  // Names a simpler mesh drawn in place of `mesh` wherever `mesh` would stand less than
  // `below_pixels` tall (the sphere around its bounds): in the frame, seen from the camera (the
  // view and its shadow alike), and in the shadow map alone, counted in the map's texels, wherever
  // it stands that small there. For meshes of many small triangles seen far off (a software
  // rasteriser pays for every triangle, however few pixels it covers). One step only: the simpler
  // mesh's own stand-in is not followed. A none `simpler` takes the stand-in back. False (and
  // nothing changed) for a stale or none mesh, a stale simpler one, the mesh itself or a size that
  // is not a finite number.
  virtual bool SetSimplerMesh(MeshHandle mesh, MeshHandle simpler, float below_pixels) = 0;

  virtual TextureHandle CreateTexture(const TextureData& texture, bool mipmaps,
                                      TextureWrap wrap = TextureWrap::kRepeat) = 0;
  // As CreateTexture with mipmaps, from levels already worked out (WithMipLevels, on any thread).
  // A chain that does not fit the base (IsMipChainOf) is worked out again; renderers that keep no
  // pixels only check the base.
  virtual TextureHandle CreateMipmappedTexture(const MipmappedTexture& texture,
                                               TextureWrap wrap = TextureWrap::kRepeat) {
    return CreateTexture(texture.base, true, wrap);
  }
  // A texture whose pixels `source` makes when the texture is first drawn (never, for a renderer
  // that draws nothing). Its size is the source's from the start. A null source is rejected.
  // Renderers that keep no deferred textures make the pixels at once.
  virtual TextureHandle CreateTextureFrom(TextureSourcePtr source, bool mipmaps,
                                          TextureWrap wrap = TextureWrap::kRepeat);
  // Starts making the picture of a texture made from a source, in the background, for one likely
  // to be drawn soon (an interface picture not on show yet), so that its first frame need not wait
  // for it. A texture already made, or not made from a source, is left alone; renderers that paint
  // nothing ignore it.
  virtual void PaintAhead(TextureHandle) {}
  virtual bool UpdateTexture(TextureHandle texture, const TextureData& data) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;
  // Zero size for none or stale handles.
  virtual IntSize TextureSize(TextureHandle texture) const = 0;

  virtual MaterialHandle CreateMaterial(const MaterialDesc& desc) = 0;
  virtual bool UpdateMaterial(MaterialHandle material, const MaterialDesc& desc) = 0;
  virtual void DestroyMaterial(MaterialHandle material) = 0;
  virtual std::optional<MaterialDesc> GetMaterial(MaterialHandle material) const = 0;

  // The frame's size is the camera's viewport.
  virtual void BeginFrame(const Camera& camera, const DirectionalLight& light,
                          const Environment& environment) = 0;
  virtual void DrawMesh(MeshHandle mesh, MaterialHandle material, const Mat4& world,
                        const DrawOptions& options = {}) = 0;
  virtual void DrawLine(const LineDraw& line) = 0;
  // Clips the following 2D draws to a screen rect (nullopt: no clip), e.g. for scroll views.
  virtual void SetClipRect2D(const std::optional<Rect>& clip) = 0;
  virtual void DrawQuad2D(const Quad2D& quad) = 0;
  // `origin` is the left end of the first line's baseline, in screen pixels.
  virtual void DrawText2D(const Font& font, std::string_view utf8, Vec2 origin, float size,
                          const Vec4& colour, const TextEffects& effects = {}) = 0;
  virtual void EndFrame() = 0;

  // Size of the frames being drawn (the last BeginFrame's viewport).
  virtual IntSize FrameSize() const = 0;
  virtual FrameStats LastFrameStats() const = 0;
  virtual TextureData ReadPixels() = 0;

  // Writes ReadPixels() as a PNG. False (and logged) when there is no frame or the file fails.
  bool SavePng(const std::string& path);
};

}  // namespace lb::render
