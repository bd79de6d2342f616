/*
 * Paints the arrow and the ray burst as white shapes held in the alpha channel, so a tint alone
 * decides their colour. ScoreBoardArtFor passes Make to the per-renderer store, and Make uploads
 * two nine-sliced panels and the two painted pictures, which Square wraps as sources to be painted
 * later. Both painters sample pixel centres, work out a coverage and write it through Put.
 */
#include "content/lane_scene/score_board_art.h"

#include <algorithm>
#include <cmath>

#include "content/art/renderer_art.h"
#include "content/art/ui_textures.h"
#include "content/ui_kit/ui_kit_art.h"

namespace lb::content {
namespace {

void Put(render::TextureData& t, int x, int y, float alpha) {
  uint8_t* p = t.At(x, y);
  // Callers pass raw coverage, often far below 0 or above 1; the clamp keeps the cast within a
  // byte.
  p[0] = p[1] = p[2] = 255;
  p[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// Distance from p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  // Clamping t measures points past an end to that end, which rounds the stroke's tips. a and b
  // must differ, or this divides zero by zero.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

template <class Painter>
render::TextureSourcePtr Square(int size, Painter paint) {
  // The closure holds its own copies of size and paint, since it can run after Square has
  // returned.
  return render::MakeTextureSource(size, size, {}, [size, paint] { return paint(size); });
}

ScoreBoardArt Make(render::Renderer& renderer) {
  ScoreBoardArt art;
  const art::NineSliceSource panel = art::PanelSource();
  art.panel = UploadSprite(renderer, panel.texture, panel.borders);
  art::PanelStyle box_style;
  box_style.size = 64;
  box_style.corner_radius = 10.0f;
  box_style.shadow_blur = 3.0f;
  box_style.shadow_offset = 2.0f;
  box_style.shadow_alpha = 0.3f;
  box_style.gradient = 0.1f;
  const art::NineSliceSource box = art::PanelSource(box_style);
  art.box = UploadSprite(renderer, box.texture, box.borders);
  art.arrow = UploadSprite(
      renderer, Square(kArrowTextureSize, [](int size) { return MakeArrowTexture(size); }));
  art.rays = UploadSprite(renderer,
                          Square(kRayTextureSize, [](int size) { return MakeRayTexture(size); }));
  return art;
}

}  // namespace

render::TextureData MakeArrowTexture(int size) {
  render::TextureData t(size, size);
  const float s = static_cast<float>(size);
  // At size 64 the stroke's half width is 6.4, so alpha is full up to 5.9 pixels from the centre
  // line and gone at 6.9.
  const Vec2 top{0.34f * s, 0.16f * s}, tip{0.7f * s, 0.5f * s}, bottom{0.34f * s, 0.84f * s};
  const float half_width = 0.1f * s;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      const float d = std::min(SegmentDistance(p, top, tip), SegmentDistance(p, tip, bottom));
      Put(t, x, y, half_width + 0.5f - d);  // one pixel of soft edge
    }
  }
  return t;
}

render::TextureData MakeRayTexture(int size, int rays) {
  render::TextureData t(size, size);
  const float c = size * 0.5f;
  constexpr float kTwoPi = 6.28318530718f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      const float r = std::sqrt(dx * dx + dy * dy) / c;
      // Counts in rays, -8 to 8 for 16 of them. A whole number of rays makes both sides of atan2's
      // jump at half a turn land on the same wedge value, so no seam shows.
      const float angle = std::atan2(dy, dx) / kTwoPi * static_cast<float>(rays);
      const float wedge = angle - std::floor(angle);  // 0..1 across one ray and its gap
      // Full within about 0.197 of the wedge's middle and gone at 0.28; the factor 12 sets how
      // soft the edge is.
      const float ray = std::clamp((0.28f - std::abs(wedge - 0.5f)) * 12.0f, 0.0f, 1.0f);
      const float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
      const float glow = std::clamp(1.0f - r * 2.2f, 0.0f, 1.0f);
      // The glow ends at r = 0.45 and fills the gaps between rays near the centre, where the
      // wedges are too thin to read.
      Put(t, x, y, std::max(ray * fade * fade, glow * glow * 0.8f));
    }
  }
  return t;
}

const ScoreBoardArt& ScoreBoardArtFor(render::Renderer* renderer) {
  if (renderer == nullptr) {
    static const ScoreBoardArt none;
    return none;
  }
  return art::ArtFor(*renderer, Make);
}

}  // namespace lb::content
