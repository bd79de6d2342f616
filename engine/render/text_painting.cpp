#include "engine/render/text_painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lb::render {
namespace {

// The level's coverage at texture coordinates (u, v), bilinearly filtered and clamped to its
// edges, in [0, 1].
float Bilinear(const AlphaData& level, float u, float v) {
  const float x = u * static_cast<float>(level.width) - 0.5f;
  const float y = v * static_cast<float>(level.height) - 0.5f;
  const float fx = std::floor(x), fy = std::floor(y);
  const float ax = x - fx, ay = y - fy;
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const auto at = [&level](int xi, int yi) {
    return static_cast<float>(
        level.At(std::clamp(xi, 0, level.width - 1), std::clamp(yi, 0, level.height - 1)));
  };
  const float bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * ax;
  const float top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * ax;
  return (bottom + (top - bottom) * ay) / 255.0f;
}

// The atlas's coverage at a level of detail, as GL samples a mipmapped texture: level 0 when
// magnified (lod <= 0), else the two levels either side of the lod, blended. `levels` are the
// atlas and its smaller levels, largest first.
float SampleAtlas(const std::vector<const AlphaData*>& levels, float u, float v, float lod) {
  if (lod <= 0.0f) return Bilinear(*levels[0], u, v);
  lod = std::min(lod, static_cast<float>(levels.size() - 1));
  const int lower = static_cast<int>(lod);
  const float near = Bilinear(*levels[static_cast<size_t>(lower)], u, v);
  const float t = lod - static_cast<float>(lower);
  if (t <= 0.0f) return near;
  return near + (Bilinear(*levels[static_cast<size_t>(lower) + 1], u, v) - near) * t;
}

void PaintGlyphs(TextureData& picture, const std::vector<const AlphaData*>& levels,
                 const std::vector<PlacedGlyph>& glyphs, Vec2 offset, const Vec4& colour,
                 float lod_bias) {
  const float atlas_width = static_cast<float>(levels[0]->width);
  const float atlas_height = static_cast<float>(levels[0]->height);
  for (const PlacedGlyph& glyph : glyphs) {
    const Vec2 low = glyph.min + offset, high = glyph.max + offset;
    if (!(high.x > low.x && high.y > low.y)) continue;
    const Vec2 uv_per_pixel = (glyph.uv_max - glyph.uv_min) / (high - low);
    const float texels_per_pixel =
        std::max(std::abs(uv_per_pixel.x) * atlas_width, std::abs(uv_per_pixel.y) * atlas_height);
    const float lod = std::log2(texels_per_pixel) + lod_bias;
    // The pixels whose centres lie in [low, high).
    const int x0 = std::max(0, static_cast<int>(std::ceil(low.x - 0.5f)));
    const int x1 = std::min(picture.width, static_cast<int>(std::ceil(high.x - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(low.y - 0.5f)));
    const int y1 = std::min(picture.height, static_cast<int>(std::ceil(high.y - 0.5f)));
    for (int y = y0; y < y1; ++y) {
      const float v = glyph.uv_min.y + (static_cast<float>(y) + 0.5f - low.y) * uv_per_pixel.y;
      for (int x = x0; x < x1; ++x) {
        const float u = glyph.uv_min.x + (static_cast<float>(x) + 0.5f - low.x) * uv_per_pixel.x;
        const float alpha = colour.a * SampleAtlas(levels, u, v, lod);
        if (alpha <= 0.0f) continue;
        // Straight alpha over what is there, the picture's alpha kept as GL's blending keeps it.
        const Vec4 under = picture.Colour(x, y);
        picture.SetColour(x, y,
                          Vec4(Vec3(colour) * alpha + Vec3(under) * (1.0f - alpha),
                               alpha + under.a * (1.0f - alpha)));
      }
    }
  }
}

}  // namespace

void PaintText(TextureData& picture, const Font& font, std::string_view utf8, Vec2 origin,
               float size, const Vec4& colour, const TextEffects& effects) {
  if (!picture.IsValid() || utf8.empty() || size <= 0.0f) return;
  std::vector<PlacedGlyph> glyphs;
  font.Layout(utf8, origin, size, glyphs);
  std::vector<const AlphaData*> levels = {&font.Atlas()};
  for (const AlphaData& level : font.AtlasLevelsBelow()) levels.push_back(&level);
  if (effects.shadow_offset != Vec2(0.0f) && effects.shadow_colour.a > 0.0f)
    PaintGlyphs(picture, levels, glyphs, effects.shadow_offset, effects.shadow_colour,
                ShadowBlurBias(effects.shadow_softness));
  if (colour.a > 0.0f) PaintGlyphs(picture, levels, glyphs, Vec2(0.0f), colour, 0.0f);
}

}  // namespace lb::render
