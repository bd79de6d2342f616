#include "content/art/night_lane_backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/art/paint.h"
#include "content/art/parallel_rows.h"

namespace lb::art {
namespace {

// The picture's geometry, as fractions of its size (y from the top).
constexpr float kHorizon = 0.44f;     // where the floor meets the far wall
constexpr float kFarEnd = 0.13f;      // the pin deck's depth (0 at the horizon, 1 at the bottom)
constexpr float kLaneHalf = 0.40f;    // the lane's half width at the bottom, of the width
constexpr float kGutterHalf = 0.49f;  // the gutters' outer edge at the bottom
constexpr int kBoards = 39;

struct Glow {
  Vec2 at;  // fractions of the picture
  float radius;
  Vec3 colour;
};

Vec3 Wall(float fx, float fy) {
  const Vec3 top = Rgb(6, 10, 30), low = Rgb(30, 34, 78);
  Vec3 c = Mix(top, low, SmoothStep(0.0f, kHorizon, fy));
  // Soft lights in the hall, and a warm glow over the pin deck.
  static constexpr std::array<Glow, 5> kGlows = {{
      {{0.18f, 0.12f}, 0.09f, {0.35f, 0.4f, 0.9f}},
      {{0.82f, 0.1f}, 0.08f, {0.9f, 0.45f, 0.75f}},
      {{0.5f, 0.05f}, 0.06f, {0.45f, 0.6f, 1.0f}},
      {{0.34f, 0.26f}, 0.05f, {0.95f, 0.6f, 0.3f}},
      {{0.66f, 0.24f}, 0.05f, {0.4f, 0.8f, 0.95f}},
  }};
  for (const Glow& g : kGlows) {
    const float d = glm::length(Vec2((fx - g.at.x) * 0.5625f, fy - g.at.y)) / g.radius;
    c += g.colour * (0.18f * std::exp(-d * d));
  }
  const float deck = glm::length(Vec2((fx - 0.5f) * 1.6f, (fy - kHorizon) * 4.0f));
  c += Rgb(255, 190, 120) * (0.35f * std::exp(-deck * deck * 6.0f));
  return c;
}

Vec3 Floor(float fx, float t) {
  // t: 0 at the horizon, 1 at the bottom; the floor's half widths grow linearly with it.
  const float u = (fx - 0.5f) / (kLaneHalf * t);    // -1..1 across the lane
  const float g = (fx - 0.5f) / (kGutterHalf * t);  // -1..1 to the gutters' outer edge
  const float depth = 1.0f / std::max(t, 1e-3f);    // grows towards the far end
  const float fog = SmoothStep(1.0f, 8.0f, depth);  // the far end fades into the dark
  if (std::fabs(u) <= 1.0f && t >= kFarEnd) {
    const float bx = (u + 1.0f) * 0.5f * kBoards;
    const int board = std::min(static_cast<int>(bx), kBoards - 1);
    const float across = bx - static_cast<float>(board);
    const float grain = Fbm2(across * 5.0f + board * 7.0f, depth * 14.0f, 3, 17u);
    Vec3 c = Mix(Rgb(196, 132, 74), Rgb(238, 184, 118), 0.3f + 0.4f * Hash01(board, 1, 5u));
    c *= 0.86f + 0.2f * grain;
    // Board lines, fading with distance.
    const float line = SmoothStep(0.06f, 0.0f, std::min(across, 1.0f - across));
    c = Mix(c, Rgb(120, 74, 38), line * 0.55f * (1.0f - fog));
    // The arrows: seven darts at one depth, on every fifth board.
    const float arrow_depth = 2.6f;
    if (board % 5 == 2 && board > 3 && board < kBoards - 4) {
      const float row = (depth - arrow_depth) * 5.0f;
      const float half = 0.45f * (1.0f - std::fabs(row));
      if (std::fabs(row) < 1.0f && std::fabs(across - 0.5f) < half) c *= 0.35f;
    }
    // A glossy streak down the middle and the deck's light on the far boards.
    c += Vec3(0.22f, 0.18f, 0.14f) * std::exp(-u * u * 9.0f) * (0.3f + 0.7f * fog);
    c = Mix(c * 0.85f, Rgb(255, 214, 160), fog * 0.45f);
    return c * (1.0f - 0.45f * fog * fog);
  }
  if (std::fabs(g) <= 1.0f && t >= kFarEnd) {
    // The gutters, with a rim of light along the lane's edge.
    const float edge = SmoothStep(0.04f, 0.0f, std::fabs(std::fabs(g) - kLaneHalf / kGutterHalf));
    const Vec3 gutter = Rgb(14, 16, 26) + Rgb(90, 110, 170) * edge * 0.6f;
    return Mix(gutter, Rgb(30, 34, 78) * 0.7f, fog);
  }
  const Vec3 haze = Rgb(30, 34, 78);  // the far wall's colour at the horizon
  if (std::fabs(g) <= 1.0f) {
    // Behind the deck: the dark masking, lit warmly from the pins.
    const float glow = std::exp(-std::pow((fx - 0.5f) / (kLaneHalf * kFarEnd), 2.0f));
    return Mix(haze * 0.7f, Rgb(150, 100, 60), 0.45f * glow);
  }
  // The walls beside, with a neon strip along each, fading into the haze far away.
  const float side = std::fabs(fx - 0.5f) / t;
  Vec3 c = Mix(Rgb(20, 22, 48), Rgb(8, 10, 22), SmoothStep(kGutterHalf, 0.9f, side));
  const float strip = std::exp(-std::pow((side - 0.56f) * 40.0f, 2.0f));
  c += (fx < 0.5f ? Rgb(255, 140, 40) : Rgb(60, 170, 255)) * strip * (0.9f - 0.5f * fog);
  return Mix(c, haze, SmoothStep(0.25f, 0.0f, t));
}

// The ten pins standing on the deck, as small rounded silhouettes: white with a red neck stripe.
void PaintPins(render::TextureData& tex) {
  const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
  const float t = kFarEnd;
  const float floor_y = (kHorizon + t * (1.0f - kHorizon)) * h;
  const float spacing = kLaneHalf * t * w * 0.36f;
  const float pin_h = spacing * 2.2f, pin_w = spacing * 0.62f;
  for (int row = 3; row >= 0; --row) {
    for (int i = 0; i <= row; ++i) {
      const float cx = w * 0.5f + (static_cast<float>(i) - row * 0.5f) * spacing;
      const float base = floor_y - (3 - row) * spacing * 0.18f;
      for (int y = static_cast<int>(base - pin_h); y <= static_cast<int>(base); ++y) {
        if (y < 0 || y >= tex.height) continue;
        const float v = (base - static_cast<float>(y)) / pin_h;  // 0 at the base, 1 at the top
        const float profile = 0.75f + 0.25f * std::sin(v * 3.2f) -
                              0.35f * SmoothStep(0.55f, 0.7f, v) +
                              0.2f * SmoothStep(0.7f, 0.85f, v) - 0.5f * SmoothStep(0.9f, 1.0f, v);
        const float half = pin_w * 0.5f * std::max(profile, 0.1f);
        for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) {
          if (x < 0 || x >= tex.width) continue;
          const bool stripe = v > 0.62f && v < 0.7f;
          const float shade = 0.75f + 0.25f * (1.0f - std::fabs(x - cx) / std::max(half, 1.0f));
          const Vec3 c = (stripe ? Rgb(220, 40, 40) : Rgb(250, 246, 238)) * shade;
          tex.SetColour(x, tex.height - 1 - y, Vec4(c, 1.0f));
        }
      }
    }
  }
}

}  // namespace

render::TextureData PaintNightLaneBackdrop(int width, int height) {
  render::TextureData tex(std::max(width, 16), std::max(height, 16));
  const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
  ParallelRows(tex.height, [&](int first_row, int end_row) {
    for (int y = first_row; y < end_row; ++y) {
      const float fy = (static_cast<float>(y) + 0.5f) / h;
      for (int x = 0; x < tex.width; ++x) {
        const float fx = (static_cast<float>(x) + 0.5f) / w;
        Vec3 c = fy < kHorizon ? Wall(fx, fy) : Floor(fx, (fy - kHorizon) / (1.0f - kHorizon));
        // A soft vignette keeps the eye on the middle, where the menus are.
        const float r = glm::length(Vec2(fx - 0.5f, (fy - 0.55f) * 0.8f));
        c *= 1.0f - 0.55f * SmoothStep(0.3f, 0.75f, r);
        tex.SetColour(x, tex.height - 1 - y, Vec4(c, 1.0f));
      }
    }
  });
  PaintPins(tex);
  return tex;
}

render::TextureSourcePtr NightLaneBackdropSource(int width, int height) {
  const int w = std::max(width, 16), h = std::max(height, 16);
  return render::MakeTextureSource(
      w, h, "night-lane-backdrop-" + std::to_string(w) + "x" + std::to_string(h),
      [w, h] { return PaintNightLaneBackdrop(w, h); });
}

}  // namespace lb::art
