#include "content/menus/result_art.h"

#include <algorithm>
#include <cmath>

#include "content/art/paint.h"
#include "content/art/renderer_art.h"
#include "content/art/ui_textures.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/graphics/render_system.h"

namespace lb::content {
namespace {

using art::Mix;
using art::Rgb;
using art::SmoothStep;

constexpr int kSamples = 4;  // per pixel and axis, for smooth edges

// Paints `size` x `size` pixels from a shape over [-1, 1]^2 (y up): `inside(p)` says whether a
// point is covered and `colour(p)` what colour it has there.
template <typename Inside, typename Colour>
render::TextureData PaintShape(int size, Inside inside, Colour colour) {
  size = std::max(size, 16);
  render::TextureData tex(size, size);
  const float scale = 2.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Vec2 p((x + (sx + 0.5f) / kSamples) * scale - 1.0f,
                       (y + (sy + 0.5f) / kSamples) * scale - 1.0f);
          covered += inside(p) ? 1 : 0;
        }
      }
      if (covered == 0) continue;
      const Vec2 centre((x + 0.5f) * scale - 1.0f, (y + 0.5f) * scale - 1.0f);
      const float coverage = static_cast<float>(covered) / (kSamples * kSamples);
      tex.SetColour(x, y, Vec4(glm::clamp(colour(centre), Vec3(0.0f), Vec3(1.0f)), coverage));
    }
  }
  return tex;
}

// Light from the top left, 0 (shadowed) to 1 (lit).
float Light(const Vec2& p) {
  return Clamp(0.5f + 0.5f * glm::dot(p, glm::normalize(Vec2(-0.6f, 0.8f))), 0.0f, 1.0f);
}

bool InRing(const Vec2& p, const Vec2& centre, float radius, float half_width) {
  return std::abs(glm::length(p - centre) - radius) <= half_width;
}

}  // namespace

render::TextureData PaintTrophy(int size) {
  const auto bowl_half_width = [](float y) {  // the cup widens towards its rim
    return 0.16f + 0.4f * std::sqrt(Clamp(y / 0.72f, 0.0f, 1.0f));
  };
  const auto inside = [&](const Vec2& p) {
    const bool bowl = p.y >= -0.02f && p.y <= 0.72f && std::abs(p.x) <= bowl_half_width(p.y);
    const bool rim = p.y >= 0.68f && p.y <= 0.8f && std::abs(p.x) <= 0.62f;
    const bool handles =
        std::abs(p.x) > 0.5f && InRing(Vec2(std::abs(p.x), p.y), Vec2(0.56f, 0.42f), 0.2f, 0.055f);
    const bool stem = p.y >= -0.42f && p.y < 0.0f && std::abs(p.x) <= 0.07f + 0.06f * (-p.y);
    const bool base = p.y >= -0.62f && p.y < -0.42f && std::abs(p.x) <= 0.36f;
    const bool plinth = p.y >= -0.8f && p.y < -0.62f && std::abs(p.x) <= 0.48f;
    return bowl || rim || handles || stem || base || plinth;
  };
  const Vec3 deep = Rgb(190, 110, 20), gold = Rgb(255, 196, 48), pale = Rgb(255, 244, 170);
  const auto colour = [&](const Vec2& p) {
    Vec3 c = Mix(deep, gold, Light(p));
    // A soft highlight down the left of the bowl, and a darker band on the plinth.
    const float shine = (1.0f - SmoothStep(0.04f, 0.12f, std::abs(p.x + 0.22f))) *
                        SmoothStep(0.05f, 0.2f, p.y) * (1.0f - SmoothStep(0.6f, 0.7f, p.y));
    c = Mix(c, pale, shine * 0.8f);
    if (p.y < -0.62f) c = c * 0.78f;
    return c;
  };
  return PaintShape(size, inside, colour);
}

render::TextureData PaintTieRings(int size) {
  constexpr float kRadius = 0.42f, kHalfWidth = 0.075f;
  const Vec2 left(-0.27f, 0.0f), right(0.27f, 0.0f);
  const auto inside = [&](const Vec2& p) {
    return InRing(p, left, kRadius, kHalfWidth) || InRing(p, right, kRadius, kHalfWidth);
  };
  const Vec3 deep = Rgb(110, 130, 170), silver = Rgb(215, 228, 245), pale = Rgb(250, 252, 255);
  const auto colour = [&](const Vec2& p) {
    const float across = std::min(std::abs(glm::length(p - left) - kRadius),
                                  std::abs(glm::length(p - right) - kRadius)) /
                         kHalfWidth;  // 0 on a ring's middle line, 1 at its edge
    return Mix(Mix(deep, silver, Light(p)), pale, (1.0f - across) * 0.35f);
  };
  return PaintShape(size, inside, colour);
}

namespace {

// The trophy and the rings are painted when first drawn: most games end in neither, and a
// renderer that draws nothing (a headless run) never paints them.
ui::Sprite PaintedWhenDrawn(render::Renderer& renderer, render::TextureData (*paint)(int size)) {
  constexpr int kSize = 256;
  return UploadSprite(
      renderer, render::MakeTextureSource(kSize, kSize, {}, [paint] { return paint(kSize); }));
}

ResultArt MakeResultArt(render::Renderer& renderer) {
  ResultArt result;
  result.trophy = PaintedWhenDrawn(renderer, PaintTrophy);
  result.tie = PaintedWhenDrawn(renderer, PaintTieRings);
  art::PanelStyle cell_style;
  cell_style.size = 64;
  cell_style.corner_radius = 12.0f;
  cell_style.shadow_blur = 4.0f;
  cell_style.shadow_offset = 3.0f;
  cell_style.shadow_alpha = 0.35f;
  const art::NineSliceArt cell = art::MakePanelTexture(cell_style);
  result.cell = UploadSprite(renderer, cell.texture, cell.borders);
  return result;
}

}  // namespace

const ResultArt& ResultArtFor(render::Renderer* renderer) {
  if (renderer == nullptr) {
    static const ResultArt none;
    return none;
  }
  return art::ArtFor(*renderer, MakeResultArt);
}

const ResultArt& CurrentResultArt() {
  RenderSystem* render = RenderSystem::Current();
  return ResultArtFor(render != nullptr ? &render->renderer() : nullptr);
}

}  // namespace lb::content
