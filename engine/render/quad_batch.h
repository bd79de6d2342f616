// The 2D pass's geometry, built on the CPU: quads and text glyphs in submission order, grouped into
// runs that share a texture and clip rect so the GPU side draws them with as few switches as
// possible (one vertex upload a frame, one draw call a run).
//
// Each quad is four vertices (bottom-left, bottom-right, top-right, top-left); the renderer draws
// them with a shared index pattern. A vertex's `dilate` (atlas texels) widens glyphs for outlines
// and `blur` softens: a texture level-of-detail bias for blurred glyphs, log2 of the edge's width
// in texels for widened ones; both are 0 for plain quads. Each run names the shader its quads need
// (Shader2D): plain quads and glyph fills never pay for blurring or widening, and widened glyphs
// read the font's distance atlas (one tap). No GL here: the builder is tested and benchmarked on
// its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/draw_2d.h"
#include "engine/render/font.h"

namespace lb::render {

struct Vertex2D {
  float x, y;
  float u, v;
  uint8_t r, g, b, a;
  float dilate;
  float blur;
  friend bool operator==(const Vertex2D&, const Vertex2D&) = default;
};

// The fragment work a run's quads need, cheapest first.
enum class Shader2D : uint8_t {
  kPlain,    // one texture tap
  kBlurred,  // one tap with a level-of-detail bias (soft shadows)
  kWidened,  // one distance-atlas tap, a rim (outlines, and shadows of outlined text)
  // One texture tap of colours already multiplied by their alpha, blended as such (a label drawn
  // ahead into the renderer's label atlas: its shadow, outline and fill in one picture).
  kPremultiplied,
};

struct Batch2DRun {
  TextureHandle texture{};  // none: the white texture
  uint32_t first_quad = 0;
  uint32_t quad_count = 0;
  std::optional<Rect> clip;  // scissor rect in screen pixels, when set
  Shader2D shader = Shader2D::kPlain;

  // True when quads of the two runs can share one draw call.
  bool SameState(const Batch2DRun& other) const {
    return texture == other.texture && clip == other.clip && shader == other.shader;
  }
  friend bool operator==(const Batch2DRun&, const Batch2DRun&) = default;
};

class QuadBatch {
 public:
  void Clear();

  // Quads added from now on are clipped to `clip` (nullopt: not clipped).
  void SetClip(const std::optional<Rect>& clip) { clip_ = clip; }
  // Quads added from now on that lie wholly outside `area` (the frame, in its pixels), or wholly
  // outside the clip, are left out: they would draw nothing (nullopt: only the clip counts). Text
  // glyphs are always kept. Clear keeps the area.
  void SetVisibleArea(const std::optional<Rect>& area) { visible_ = area; }

  void AddQuad(const Quad2D& quad);
  // A quad whose texture holds premultiplied colours (Shader2D::kPremultiplied).
  void AddPremultipliedQuad(const Quad2D& quad);
  // `atlas` is the renderer's texture for `font.Atlas()`, `distance_atlas` for
  // `font.DistanceAtlas()` (read by outlines and the shadows of outlined text only).
  void AddText(const Font& font, TextureHandle atlas, TextureHandle distance_atlas,
               std::string_view utf8, Vec2 origin, float size, const Vec4& colour,
               const TextEffects& effects);

  const std::vector<Vertex2D>& Vertices() const { return vertices_; }
  const std::vector<Batch2DRun>& Runs() const { return runs_; }
  size_t QuadCount() const { return vertices_.size() / 4; }
  friend bool operator==(const QuadBatch& a, const QuadBatch& b) {
    return a.vertices_ == b.vertices_ && a.runs_ == b.runs_;
  }

 private:
  void BeginRun(TextureHandle texture, Shader2D shader);
  void AddQuadAs(const Quad2D& quad, Shader2D shader);
  void PushGlyphs(TextureHandle atlas, const Vec2& offset, const Vec4& colour, float dilate,
                  float blur);
  // A quad's four vertices (`colour` at the bottom two, `top_colour` at the top two).
  void Push(const Vec2 corners[4], const UvRect& uv, const Vec4& colour, const Vec4& top_colour,
            float dilate, float blur);

  std::vector<Vertex2D> vertices_;
  std::vector<Batch2DRun> runs_;
  std::optional<Rect> clip_;
  std::optional<Rect> visible_;
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace lb::render
