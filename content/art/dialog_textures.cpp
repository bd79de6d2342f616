/*
 * Paints the art for dialogs and the prize wheel pixel by pixel, with y growing upwards. Most
 * shapes follow one path: take the pixel's centre, find a signed distance to the shape, turn it
 * into coverage, and use that as alpha. Layers are stacked from back to front with Over. Tabs
 * instead tint the shared panel texture, and the stretchable pieces return their nine-slice
 * borders along with the pixels.
 */
#include "content/art/dialog_textures.h"

#include <algorithm>
#include <cmath>

#include "content/art/paint.h"
#include "content/art/ui_textures.h"

namespace lb::art {
namespace {

Vec2 PixelCentre(int x, int y) {
  return Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
}

// Coverage of a shape from its signed distance in pixels (negative inside), antialiased.
float Cover(float distance) {
  // The edge is one pixel wide: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
  return Clamp(0.5f - distance, 0.0f, 1.0f);
}

// Distance from p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  // Clamping t to the segment gives the stroke round ends. The two end points must differ, or this
  // divides by zero.
  const float t = Clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// Colours are not premultiplied, so the weighted sum is divided by the combined alpha. Half-opaque
// white over opaque black gives alpha 1 and a grey of 0.5. Two fully transparent inputs return
// early, which avoids dividing by zero.
Vec4 Over(const Vec4& top, const Vec4& bottom) {
  const float a = top.a + bottom.a * (1.0f - top.a);
  if (a <= 0.0f) return Vec4(0.0f);
  const Vec3 c = (Vec3(top) * top.a + Vec3(bottom) * bottom.a * (1.0f - top.a)) / a;
  return Vec4(c, a);
}

// The white shaded panel shape, tinted.
FrameArt TintedPanel(const Vec3& colour, int size) {
  PanelStyle style;
  style.size = size;
  style.corner_radius = static_cast<float>(size) * 0.22f;
  style.gradient = 0.2f;
  const NineSliceArt panel = MakePanelTexture(style);
  FrameArt art{panel.texture, panel.borders};
  for (int y = 0; y < art.texture.height; ++y) {
    for (int x = 0; x < art.texture.width; ++x) {
      const Vec4 c = art.texture.Colour(x, y);
      art.texture.SetColour(x, y, Vec4(Vec3(c) * colour, c.a));
    }
  }
  // When the borders also carry plain centre colours, they need the same tint as the pixels, or
  // the two would disagree. The factor of 1 leaves alpha alone.
  if (std::optional<render::NineSliceCentre>& centre = art.borders.plain_centre) {
    centre->at_bottom *= Vec4(colour, 1.0f);
    centre->at_top *= Vec4(colour, 1.0f);
  }
  return art;
}

}  // namespace

render::TextureData MakeCheckMarkTexture(int size) {
  size = std::max(size, 16);
  render::TextureData tex(size, size);
  const float s = static_cast<float>(size);
  const Vec2 centre(s * 0.5f);
  const float radius = s * 0.46f;
  const Vec3 green = Rgb(60, 200, 100), deep = Rgb(30, 140, 70);
  // The tick's corners: b is the low point, since y grows upwards, with the short arm to a and the
  // long arm to c.
  const Vec2 a = Vec2(0.28f, 0.52f) * s, b = Vec2(0.44f, 0.34f) * s, c = Vec2(0.74f, 0.68f) * s;
  const float stroke = s * 0.07f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p = PixelCentre(x, y);
      const float disc = Cover(glm::length(p - centre) - radius);
      const float t = p.y / s;
      Vec4 colour(Mix(deep, green, t), disc);
      // The smaller distance joins both arms into one shape. Subtracting stroke makes it a
      // half-width, so at size 64 the tick is about 9 pixels thick.
      const float tick = std::min(SegmentDistance(p, a, b), SegmentDistance(p, b, c)) - stroke;
      colour = Over(Vec4(1.0f, 1.0f, 1.0f, Cover(tick) * disc), colour);
      tex.SetColour(x, y, colour);
    }
  }
  return tex;
}

FrameArt MakeOutlineFrameTexture(int size) {
  size = std::max(size, 32);
  FrameArt art;
  art.texture = render::TextureData(size, size);
  const float s = static_cast<float>(size);
  const float radius = s * 0.2f, width = s * 0.07f;
  // The 2-pixel inset leaves room for the soft outer edge inside the texture.
  const Vec2 half(s * 0.5f - 2.0f);
  const Vec3 gold = Rgb(255, 205, 60), pale = Rgb(255, 240, 170);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p = PixelCentre(x, y) - Vec2(s * 0.5f);
      const float d = RoundedRectDistance(p, half, radius);
      // A band of `width` just inside the outer edge.
      const float ring = Cover(d) * Cover(-(d + width));
      art.texture.SetColour(x, y, Vec4(Mix(gold, pale, p.y / s + 0.5f), ring));
    }
  }
  // The border must contain the whole rounded corner, which ends at the inset plus the radius. At
  // size 64 that is 14.8 pixels, against a border of 16.8.
  const float border = radius + 4.0f;
  art.borders = {border, border, border, border};
  return art;
}

render::TextureData MakeSwitchTexture(bool on, int width, int height) {
  width = std::max(width, 32);
  height = std::max(height, 16);
  render::TextureData tex(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const Vec2 centre(w * 0.5f, h * 0.5f);
  const float r = h * 0.5f - 2.0f;
  // The corner radius equals the half height, so the ends are semicircles.
  const Vec2 half(w * 0.5f - 2.0f, r);
  const Vec3 track = on ? Rgb(60, 200, 100) : Rgb(110, 120, 145);
  // Half a height from the end is also the centre of the round cap, so the knob sits concentric
  // with it, with 5 pixels of track showing around it.
  const Vec2 knob(on ? w - h * 0.5f : h * 0.5f, h * 0.5f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Vec2 p = PixelCentre(x, y);
      const float body = Cover(RoundedRectDistance(p - centre, half, r));
      Vec4 colour(track * (0.85f + 0.15f * p.y / h), body);
      const float knob_d = glm::length(p - knob) - (r - 5.0f);
      const Vec3 knob_colour = Mix(Rgb(220, 225, 235), Vec3(1.0f), p.y / h);
      colour = Over(Vec4(knob_colour, Cover(knob_d)), colour);
      tex.SetColour(x, y, colour);
    }
  }
  return tex;
}

FrameArt MakeTabTexture(bool selected, int size) {
  return TintedPanel(selected ? Rgb(255, 140, 30) : Rgb(190, 200, 225), size);
}

render::TextureData MakeWheelDiscTexture(const std::vector<Vec3>& segment_colours, int size) {
  size = std::max(size, 64);
  render::TextureData tex(size, size);
  const auto n = static_cast<int>(segment_colours.size());
  const float s = static_cast<float>(size);
  const float radius = s * 0.5f - 1.0f;
  const float rim_inner = radius * 0.9f, hub = radius * 0.13f;
  const Vec3 gold = Rgb(255, 200, 50), deep = Rgb(190, 120, 20), pale = Rgb(255, 240, 170);
  // With no colours the segment branch is skipped and only the rim, lights and hub are drawn. This
  // fallback avoids a division by zero.
  const float step = n > 0 ? 360.0f / static_cast<float>(n) : 360.0f;
  constexpr int kLights = 24;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p = PixelCentre(x, y) - Vec2(s * 0.5f);
      const float r = glm::length(p);
      const float disc = Cover(r - radius);
      if (disc <= 0.0f) continue;
      float angle = std::atan2(p.y, p.x) * 180.0f / kPi;
      if (angle < 0.0f) angle += 360.0f;
      Vec4 colour(0.0f);
      if (n > 0) {
        // Segment i lies clockwise of the top: from 90 - (i + 1) step to 90 - i step.
        float from_top = 90.0f - angle;
        // Wraps into one turn clockwise from the top. The left side, at angle 180, gives -90 and
        // then 270; with 8 segments of 45 degrees that is segment 6.
        from_top -= 360.0f * std::floor(from_top / 360.0f);
        // The cap covers rounding that brings from_top up to a full turn, where the quotient would
        // be n, one past the last colour.
        const int segment = std::min(static_cast<int>(from_top / step), n - 1);
        const Vec3 base = segment_colours[static_cast<size_t>(segment)];
        colour = Vec4(base * (0.82f + 0.18f * (1.0f - r / radius)), 1.0f);
        // White dividers along the segment edges.
        const float edge_angle =
            std::min(std::fmod(from_top, step), step - std::fmod(from_top, step));
        // Converting the angle to arc length keeps the dividers equally thick from hub to rim; one
        // degree is about 1.75 pixels at a radius of 100.
        const float edge_pixels = edge_angle * kPi / 180.0f * r;
        colour = Over(Vec4(1.0f, 1.0f, 1.0f, Cover(edge_pixels - s * 0.006f) * 0.9f), colour);
      }
      // The rim and its lights.
      const float rim = Cover(rim_inner - r);  // 1 from the rim's inner edge outwards
      const Vec3 rim_colour = Mix(deep, pale, 0.5f + 0.5f * p.y / radius);
      colour = Over(Vec4(rim_colour, rim), colour);
      const float light_step = 2.0f * kPi / kLights;
      const float a = std::atan2(p.y, p.x);
      // Snapping to the closest of the 24 lights, 15 degrees apart, means testing one light per
      // pixel: a pixel at 20 degrees checks the light at 15. They sit at 0.95 of the radius,
      // midway across the rim.
      const float nearest = std::round(a / light_step) * light_step;
      const Vec2 light = Vec2(std::cos(nearest), std::sin(nearest)) * (radius * 0.95f);
      colour = Over(Vec4(1.0f, 0.97f, 0.8f, Cover(glm::length(p - light) - s * 0.012f)), colour);
      // The hub.
      const Vec3 hub_colour = Mix(gold, pale, 0.5f + 0.5f * p.y / hub);
      // The hub goes on last and hides the centre, where the dividers run together.
      colour = Over(Vec4(hub_colour, Cover(r - hub)), colour);
      // Applied after all layers, so the outer edge fades once for the whole stack.
      colour.a *= disc;
      tex.SetColour(x, y, colour);
    }
  }
  return tex;
}

render::TextureData MakeWheelPointerTexture(int size) {
  size = std::max(size, 16);
  render::TextureData tex(size, size);
  const float s = static_cast<float>(size);
  // The tip has the lowest y, so the pointer points down.
  const Vec2 tip(s * 0.5f, s * 0.08f), left(s * 0.18f, s * 0.86f), right(s * 0.82f, s * 0.86f);
  const Vec3 gold = Rgb(255, 205, 60), deep = Rgb(180, 100, 15);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p = PixelCentre(x, y);
      // Inside the triangle (corners taken clockwise): the largest of the three edge distances,
      // negative inside.
      const auto side = [&](Vec2 a, Vec2 b) {
        // A unit-length edge makes the cross product a distance in pixels, as Cover expects. Its
        // sign depends on the order of the corners, so reversing them would turn the shape inside
        // out.
        const Vec2 e = glm::normalize(b - a);
        return (p.y - a.y) * e.x - (p.x - a.x) * e.y;
      };
      const float d = std::max({side(tip, left), side(left, right), side(right, tip)});
      const Vec3 c = Mix(deep, gold, Clamp(p.y / s, 0.0f, 1.0f));
      tex.SetColour(x, y, Vec4(c, Cover(d)));
    }
  }
  return tex;
}

render::TextureData MakeWheelGlowTexture(int size) {
  size = std::max(size, 16);
  render::TextureData tex(size, size);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float r = glm::length(PixelCentre(x, y) - Vec2(half)) / half;
      // A bell curve that peaks at 0.86 of the half size and drops to about 0.37 of its height 0.1
      // further in or out.
      const float ring = std::exp(-std::pow((r - 0.86f) / 0.1f, 2.0f));
      // Adds a faint fill, 0.15 at the centre and fading outwards, so the middle is not fully
      // clear.
      const float a = Clamp(ring * 0.9f + (1.0f - SmoothStep(0.0f, 1.0f, r)) * 0.15f, 0.0f, 1.0f);
      tex.SetColour(x, y, Vec4(1.0f, 0.86f, 0.35f, a));
    }
  }
  return tex;
}

}  // namespace lb::art
