#include "content/catalogue/thumbnail_painter.h"

#include <memory>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/paint.h"
#include "content/art/showcase_scene.h"
#include "content/catalogue/canvas.h"

namespace lb::catalogue {
namespace {

using art::Mix;
using art::SmoothStep;

// The rounded card every thumbnail of a theme sits on: the distance to its edge.
float CardDistance(Vec2 p, float size) {
  const float half = size * 0.5f;
  return art::RoundedRectDistance(p - Vec2(half), Vec2(half - 2.0f), size * 0.12f);
}

// The pin's outline as radius by height (the lathe profile the pins are turned from).
struct PinOutline {
  std::vector<Vec2> profile = art::ShowcasePinProfile();  // (radius, height), height rising
  float height = profile.back().y;

  float RadiusAt(float h) const {
    if (h <= profile.front().y || h >= height) return 0.0f;
    for (size_t i = 1; i < profile.size(); ++i) {
      const Vec2 a = profile[i - 1], b = profile[i];
      if (h <= b.y) return b.y > a.y ? a.x + (b.x - a.x) * (h - a.y) / (b.y - a.y) : b.x;
    }
    return 0.0f;
  }
  float MaxRadius() const {
    float r = 0.0f;
    for (const Vec2& p : profile) r = std::max(r, p.x);
    return r;
  }
};

// Blinn-Phong on a unit normal facing the viewer, who looks along +z.
float Highlight(const Vec3& n, const Vec3& to_light, float specular, float roughness) {
  const Vec3 half = glm::normalize(to_light + Vec3(0.0f, 0.0f, -1.0f));
  const float power = 8.0f + (1.0f - Clamp(roughness, 0.0f, 1.0f)) * 120.0f;
  return specular * std::pow(std::max(glm::dot(n, half), 0.0f), power);
}

void SoftShadow(Canvas& canvas, Vec2 centre, Vec2 radii, float alpha) {
  canvas.Fill([&](Vec2 p) { return EllipseDistance(p, centre, radii); },
              [&](Vec2 p) {
                const float k = glm::length((p - centre) / radii);
                return Vec4(0.0f, 0.0f, 0.0f, alpha * (1.0f - SmoothStep(0.2f, 1.0f, k)));
              },
              centre - radii, centre + radii, 2.0f);
}

}  // namespace

render::TextureData PaintThemeThumb(const looks::LaneTheme& theme, int size) {
  const int s = std::max(size, 16);
  const float fs = static_cast<float>(s);
  Canvas canvas(s);
  const std::shared_ptr<const render::TextureData> boards_pixels = theme.boards.texture->Pixels();
  const render::TextureData& boards = *boards_pixels;
  const float lane_end = 0.62f * fs;   // where the far end of the lane meets the pit
  const float vanish = 0.86f * fs;     // the lane's vanishing point
  const float near_half = 0.34f * fs;  // the lane's half width at the bottom edge
  const Vec3 light = theme.light_colour * theme.light_intensity;
  canvas.Fill([&](Vec2 p) { return CardDistance(p, fs); },
              [&](Vec2 p) {
                Vec3 c;
                if (p.y >= lane_end + 0.03f * fs) {
                  const float t = SmoothStep(lane_end, fs, p.y);
                  c = Mix(theme.environment.sky_horizon, theme.environment.sky_top, t);
                } else if (p.y >= lane_end) {
                  c = theme.side_colour * 0.45f;  // the curtain over the pit
                } else {
                  const float t = p.y / vanish;               // 0 at the bottom edge
                  const float half = near_half * (1.0f - t);  // perspective narrowing
                  const float dx = p.x - fs * 0.5f;
                  const float across = std::abs(dx) / half;
                  if (across <= 1.0f) {
                    // Distance down the lane grows as 1 / (1 - t); show the stretch with the
                    // arrows.
                    const float depth =
                        (1.0f / (1.0f - t) - 1.0f) / (1.0f / (1.0f - lane_end / vanish) - 1.0f);
                    const float u = 0.5f + dx / (2.0f * half);
                    const float v = 0.2f + depth * 0.4f;
                    c = Vec3(SampleWrapU(boards, u, v));
                    // The lane's gloss: a soft reflection of the light down its middle, stronger
                    // far away.
                    c += light * 0.18f * std::exp(-across * across * 4.0f) * depth;
                    c *= Mix(light, Vec3(1.0f), 0.6f);
                  } else if (across <= 1.28f) {
                    const float channel = std::sin((across - 1.0f) / 0.28f * kPi);
                    c = theme.gutter_colour * (1.0f - 0.35f * channel);
                  } else {
                    c = theme.side_colour * (0.8f + 0.2f * t);
                  }
                }
                // A gentle vignette keeps the card's edges from looking flat.
                const float r = glm::length(p / fs - Vec2(0.5f));
                c *= 1.0f - 0.25f * SmoothStep(0.35f, 0.75f, r);
                return Vec4(glm::clamp(c, Vec3(0.0f), Vec3(1.0f)), 1.0f);
              },
              Vec2(0.0f), Vec2(fs), 1.5f);
  return canvas.Take();
}

render::TextureData PaintBallPicture(const looks::BallVariant& ball, int size) {
  const int s = std::max(size, 16);
  const float fs = static_cast<float>(s);
  Canvas canvas(s);
  const Vec2 centre(0.5f * fs, 0.54f * fs);
  const float radius = 0.4f * fs;
  SoftShadow(canvas, Vec2(0.5f * fs, 0.11f * fs), Vec2(0.34f * fs, 0.07f * fs), 0.45f);
  const Vec3 to_light = glm::normalize(Vec3(-0.5f, 0.6f, -0.65f));
  const std::shared_ptr<const render::TextureData> cover_pixels = ball.cover.texture->Pixels();
  const render::TextureData& cover = *cover_pixels;
  canvas.Fill([&](Vec2 p) { return CircleDistance(p, centre, radius); },
              [&](Vec2 p) {
                const Vec2 q = (p - centre) / radius;
                const float r2 = std::min(glm::dot(q, q), 1.0f);
                // The point of the ball seen here; the viewer is on the -z side, facing the holes.
                const Vec3 n(q.x, q.y, -std::sqrt(1.0f - r2));
                const float phi = std::acos(Clamp(-n.y, -1.0f, 1.0f));
                float theta = std::atan2(-n.x, n.z);
                if (theta < 0.0f) theta += 2.0f * kPi;
                const Vec3 albedo = Vec3(SampleWrapU(cover, theta / (2.0f * kPi), phi / kPi)) *
                                    Vec3(ball.cover.base_colour);
                const float diffuse = std::max(glm::dot(n, to_light), 0.0f);
                const float rim = SmoothStep(0.6f, 1.0f, r2);
                Vec3 c = albedo * (0.32f + 0.78f * diffuse) * (1.0f - 0.35f * rim);
                c += Vec3(Highlight(n, to_light, ball.cover.specular, ball.cover.roughness));
                return Vec4(glm::clamp(c, Vec3(0.0f), Vec3(1.0f)), 1.0f);
              },
              centre - Vec2(radius), centre + Vec2(radius), 1.5f);
  return canvas.Take();
}

render::TextureData PaintPinThumb(const looks::PinSet& pins, int size) {
  const int s = std::max(size, 16);
  const float fs = static_cast<float>(s);
  Canvas canvas(s);
  const PinOutline outline;
  const Vec3 to_light = glm::normalize(Vec3(-0.6f, 0.35f, -0.72f));
  const std::shared_ptr<const render::TextureData> pin_pixels = pins.body.texture->Pixels();
  const render::TextureData& tex = *pin_pixels;

  struct Placed {
    float x, base, height, shade;
  };
  // Two pins behind, one in front, as the head of a rack looks from the lane.
  const Placed placed[] = {{0.28f * fs, 0.22f * fs, 0.60f * fs, 0.78f},
                           {0.72f * fs, 0.22f * fs, 0.60f * fs, 0.78f},
                           {0.5f * fs, 0.07f * fs, 0.80f * fs, 1.0f}};
  for (const Placed& pin : placed) {
    const float k = pin.height / outline.height;  // pixels per profile unit
    const float half_width = outline.MaxRadius() * k;
    SoftShadow(canvas, Vec2(pin.x, pin.base + 0.01f * fs), Vec2(half_width * 1.3f, 0.035f * fs),
               0.4f * pin.shade);
    canvas.Fill(
        [&](Vec2 p) {
          const float h = (p.y - pin.base) / k;
          const float r = outline.RadiusAt(h);
          if (r <= 0.0f) return 2.0f;
          return (std::abs(p.x - pin.x) / k - r) * k;
        },
        [&](Vec2 p) {
          const float h = (p.y - pin.base) / k;
          const float r = std::max(outline.RadiusAt(h), 1e-3f);
          const float nx = Clamp((p.x - pin.x) / k / r, -1.0f, 1.0f);
          const Vec3 n(nx, 0.0f, -std::sqrt(1.0f - nx * nx));
          const Vec3 albedo =
              Vec3(SampleWrapU(tex, 0.5f + std::asin(nx) / (2.0f * kPi), h / outline.height)) *
              Vec3(pins.body.base_colour);
          const float diffuse = std::max(glm::dot(n, to_light), 0.0f);
          Vec3 c = albedo * (0.38f + 0.72f * diffuse) * pin.shade + pins.body.emissive;
          c += Vec3(Highlight(n, to_light, pins.body.specular, pins.body.roughness) * 0.8f);
          return Vec4(glm::clamp(c, Vec3(0.0f), Vec3(1.0f)), 1.0f);
        },
        Vec2(pin.x - half_width, pin.base), Vec2(pin.x + half_width, pin.base + pin.height), 1.5f);
  }
  return canvas.Take();
}

}  // namespace lb::catalogue
