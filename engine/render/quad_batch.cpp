/*
 * Turns quads and text into one vertex list plus runs that index into it. Each add call first
 * drops what cannot show, then BeginRun opens or continues a run, and Push appends four vertices
 * and counts the quad in the last run. BeginRun must therefore come before Push. The clip set at
 * the time is copied into the run, so changing it later leaves earlier quads alone.
 */
#include "engine/render/quad_batch.h"

#include <algorithm>
#include <cmath>

namespace lb::render {
namespace {

uint8_t ToByte(float c) {
  // Clamping keeps the conversion within a byte, and adding a half rounds to nearest: 0.5 gives
  // 127.5 + 0.5 = 128, and 1.0 gives 255.
  return static_cast<uint8_t>(Clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void QuadBatch::Clear() {
  vertices_.clear();
  runs_.clear();
  clip_.reset();
}

void QuadBatch::BeginRun(TextureHandle texture, Shader2D shader) {
  Batch2DRun run;
  run.texture = texture;
  run.first_quad = static_cast<uint32_t>(QuadCount());
  run.clip = clip_;
  run.shader = shader;
  // Only the last run is compared, because joining an earlier one would change the drawing order:
  // textures A, B, A make three runs.
  if (!runs_.empty() && runs_.back().SameState(run)) return;
  runs_.push_back(run);
}

void QuadBatch::Push(const Vec2 corners[4], const UvRect& uv, const Vec4& colour,
                     const Vec4& top_colour, float dilate, float blur) {
  const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
  const float vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
  for (int i = 0; i < 4; ++i) {
    const Vec4& c = i < 2 ? colour : top_colour;  // BL, BR, TR, TL
    vertices_.push_back({corners[i].x, corners[i].y, us[i], vs[i], ToByte(c.r), ToByte(c.g),
                         ToByte(c.b), ToByte(c.a), dilate, blur});
  }
  ++runs_.back().quad_count;
}

void QuadBatch::AddQuad(const Quad2D& quad) {
  AddQuadAs(quad, Shader2D::kPlain);
}

void QuadBatch::AddPremultipliedQuad(const Quad2D& quad) {
  AddQuadAs(quad, Shader2D::kPremultiplied);
}

void QuadBatch::AddQuadAs(const Quad2D& quad, Shader2D shader) {
  if (quad.MostAlpha() <= 0.0f || quad.rect.width == 0.0f || quad.rect.height == 0.0f) return;
  const Rect& r = quad.rect;
  Vec2 corners[4] = {{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Top()}, {r.x, r.Top()}};
  if (quad.rotation_degrees != 0.0f) {
    // The pivot is a fraction of the rect. For a 10 by 20 rect at the origin with pivot (0.5, 0.5)
    // it is (5, 10), and turning by 90 degrees takes the corner (0, 0) to (15, 5).
    const Vec2 pivot(r.x + r.width * quad.pivot.x, r.y + r.height * quad.pivot.y);
    const float a = quad.rotation_degrees * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    for (Vec2& p : corners) {
      const Vec2 d = p - pivot;
      p = pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
  }
  if (visible_ || clip_) {
    // The box around the corners covers rotated quads and negative sizes alike. It can be larger
    // than the quad, so a near miss may be kept, but a visible quad is not dropped.
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const auto misses = [&](const std::optional<Rect>& area) {
      return area &&
             (hi.x <= area->x || hi.y <= area->y || lo.x >= area->Right() || lo.y >= area->Top());
    };
    // Tested before BeginRun so that a quad left out cannot split a run or leave an empty one.
    if (misses(visible_) || misses(clip_)) return;
  }
  BeginRun(quad.texture, shader);
  Push(corners, quad.uv, quad.colour, quad.top_colour.value_or(quad.colour), 0.0f, 0.0f);
}

void QuadBatch::PushGlyphs(TextureHandle atlas, const Vec2& offset, const Vec4& colour,
                           float dilate, float blur) {
  // Widening wins over blurring: with both set, the widened shader is used and blur carries its
  // edge width.
  BeginRun(atlas, dilate > 0.0f ? Shader2D::kWidened
                  : blur > 0.0f ? Shader2D::kBlurred
                                : Shader2D::kPlain);
  for (const PlacedGlyph& g : glyphs_) {
    const Vec2 corners[4] = {g.min + offset, Vec2(g.max.x, g.min.y) + offset, g.max + offset,
                             Vec2(g.min.x, g.max.y) + offset};
    Push(corners, UvRect{g.uv_min.x, g.uv_min.y, g.uv_max.x, g.uv_max.y}, colour, colour, dilate,
         blur);
  }
}

void QuadBatch::AddText(const Font& font, TextureHandle atlas, TextureHandle distance_atlas,
                        std::string_view utf8, Vec2 origin, float size, const Vec4& colour,
                        const TextEffects& effects) {
  if (utf8.empty() || size <= 0.0f) return;
  glyphs_.clear();
  // Laid out once into a reused buffer. The shadow, outline and fill passes below all read these
  // glyphs, in that order, so the fill ends on top.
  font.Layout(utf8, origin, size, glyphs_);
  if (glyphs_.empty()) return;
  // Screen pixels to atlas texels at this size, and the widest rim the atlas padding allows.
  const float texels_per_pixel = Font::kBakeSize / size;
  const float max_dilate_texels = static_cast<float>(Font::kAtlasPadding) - 1.0f;
  // At half the bake size a screen pixel spans 2 texels, so a 3 pixel outline asks for 6 texels,
  // cut to the padding limit if that is smaller.
  const float dilate = std::min(effects.outline_width * texels_per_pixel, max_dilate_texels);
  if (effects.shadow_offset != Vec2(0.0f) && effects.shadow_colour.a > 0.0f) {
    // Blurred glyphs take a level-of-detail bias; widened ones an edge of this many texels (log2).
    const float blur =
        dilate > 0.0f
            ? std::log2(std::max(effects.shadow_softness, 1.0f) * std::max(texels_per_pixel, 1.0f))
            : ShadowBlurBias(effects.shadow_softness);
    PushGlyphs(dilate > 0.0f ? distance_atlas : atlas, effects.shadow_offset, effects.shadow_colour,
               dilate, blur);
  }
  if (effects.outline_width > 0.0f && effects.outline_colour.a > 0.0f)
    // Its outer edge one screen pixel wide (no less than a texel).
    PushGlyphs(distance_atlas, Vec2(0.0f), effects.outline_colour, dilate,
               std::log2(std::max(texels_per_pixel, 1.0f)));
  if (colour.a > 0.0f) PushGlyphs(atlas, Vec2(0.0f), colour, 0.0f, 0.0f);
}

}  // namespace lb::render
