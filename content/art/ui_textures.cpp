#include "content/art/ui_textures.h"

#include <cmath>

#include "content/art/paint.h"

namespace lb::art {
namespace {

// "Over" compositing of a straight-alpha colour onto a straight-alpha destination.
Vec4 Over(const Vec4& top, const Vec4& bottom) {
  const float a = top.a + bottom.a * (1.0f - top.a);
  if (a <= 0.0f) return Vec4(0.0f);
  const Vec3 c = (Vec3(top) * top.a + Vec3(bottom) * bottom.a * (1.0f - top.a)) / a;
  return Vec4(c, a);
}

// The shape's grey at height `t` of the texture (0 its bottom row, 1 its top): lighter at the top.
float GradientShade(const PanelStyle& s, float t) {
  return Clamp(1.0f - s.gradient * (1.0f - t), 0.0f, 1.0f);
}

// A white rounded shape with gradient and lip over its soft shadow, `distance` giving the shape.
template <typename Distance>
render::TextureData PaintShaded(int w, int h, const PanelStyle& s, Distance distance) {
  render::TextureData tex(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float d = distance(p);
      const float sd = distance(p + Vec2(0.0f, s.shadow_offset));
      const float shadow =
          s.shadow_alpha * (1.0f - SmoothStep(-s.shadow_blur * 0.5f, s.shadow_blur, sd));
      const float coverage = Clamp(0.5f - d, 0.0f, 1.0f);
      // Shade by height within the texture: top lighter, bottom darker, lip darkest.
      float shade = GradientShade(s, p.y / static_cast<float>(h));
      if (s.bottom_lip > 0.0f) {
        // Distance to the shape's lower edge, measured upwards.
        const float below = distance(p - Vec2(0.0f, s.bottom_lip));
        shade *= below > 0.0f ? 0.78f : 1.0f;
      }
      const Vec4 body(Vec3(Clamp(shade, 0.0f, 1.0f)), coverage);
      tex.SetColour(x, y, Over(body, Vec4(0.0f, 0.0f, 0.0f, shadow)));
    }
  }
  return tex;
}

}  // namespace

namespace {

// The panel's shape for a style: the texture's size, where the rounded rectangle sits, and the
// nine-slice borders that keep its corners unstretched.
struct PanelShape {
  int size;
  Vec2 centre;
  Vec2 extent;
  float radius;
  render::NineSliceBorders borders;
};

PanelShape ShapeOf(const PanelStyle& style) {
  PanelShape shape;
  shape.size = std::max(style.size, 16);
  const float margin = style.shadow_blur + style.shadow_offset;
  const float half = static_cast<float>(shape.size) * 0.5f;
  shape.centre = Vec2(half, half + style.shadow_offset * 0.5f);
  shape.extent = Vec2(half - margin, half - margin);
  shape.radius = std::min(style.corner_radius, shape.extent.x);
  // Everything from the edge to the end of the rounding stays unstretched.
  const float side = margin + shape.radius + 1.0f;
  shape.borders = {side, side, side + style.shadow_offset * 0.5f,
                   side - style.shadow_offset * 0.5f};
  // Inside the borders the shape is whole and opaque, and each row is its gradient's grey, which
  // changes linearly with the height (the lip of a button lies in its bottom border). A texture too
  // small to have a centre between its borders has none to declare.
  const float size = static_cast<float>(shape.size);
  if (side * 2.0f < size) {
    const float bottom_grey = GradientShade(style, 0.0f), top_grey = GradientShade(style, 1.0f);
    shape.borders.plain_centre =
        render::NineSliceCentre{Vec4(Vec3(bottom_grey), 1.0f), Vec4(Vec3(top_grey), 1.0f)};
  }
  return shape;
}

render::TextureData PaintPanel(const PanelStyle& style) {
  const PanelShape shape = ShapeOf(style);
  return PaintShaded(shape.size, shape.size, style, [&](const Vec2& p) {
    return RoundedRectDistance(p - shape.centre, shape.extent, shape.radius);
  });
}

PanelStyle ButtonStyle(int size) {
  PanelStyle style;
  style.size = size;
  style.corner_radius = static_cast<float>(size) * 0.22f;
  style.gradient = 0.22f;
  style.bottom_lip = std::max(3.0f, static_cast<float>(size) * 0.05f);
  style.shadow_alpha = 0.5f;
  return style;
}

render::NineSliceBorders ButtonBorders(const PanelStyle& style) {
  render::NineSliceBorders borders = ShapeOf(style).borders;
  borders.bottom += style.bottom_lip;
  return borders;
}

}  // namespace

NineSliceArt MakePanelTexture(const PanelStyle& style) {
  return {PaintPanel(style), ShapeOf(style).borders};
}

NineSliceArt MakeButtonTexture(int size) {
  const PanelStyle style = ButtonStyle(size);
  return {PaintPanel(style), ButtonBorders(style)};
}

NineSliceSource PanelSource(const PanelStyle& style) {
  const int size = ShapeOf(style).size;
  return {render::MakeTextureSource(size, size, {}, [style] { return PaintPanel(style); }),
          ShapeOf(style).borders};
}

NineSliceSource ButtonSource(int size) {
  const PanelStyle style = ButtonStyle(size);
  const int side = ShapeOf(style).size;
  return {render::MakeTextureSource(side, side, {}, [style] { return PaintPanel(style); }),
          ButtonBorders(style)};
}

render::TextureSourcePtr KnobSource(int size) {
  const int side = std::max(size, 8);
  return render::MakeTextureSource(side, side, {}, [side] { return MakeKnobTexture(side); });
}

render::TextureSourcePtr CoinSource(int size) {
  const int side = std::max(size, 16);
  return render::MakeTextureSource(side, side, {}, [side] { return MakeCoinTexture(side); });
}

render::TextureData MakeKnobTexture(int size) {
  size = std::max(size, 8);
  PanelStyle style;
  style.shadow_blur = static_cast<float>(size) * 0.08f;
  style.shadow_offset = static_cast<float>(size) * 0.05f;
  style.gradient = 0.18f;
  const float half = static_cast<float>(size) * 0.5f;
  const float radius = half - style.shadow_blur - style.shadow_offset;
  const Vec2 centre(half, half + style.shadow_offset * 0.5f);
  return PaintShaded(size, size, style,
                     [&](const Vec2& p) { return glm::length(p - centre) - radius; });
}

render::TextureData MakeShadowBlobTexture(int size) {
  size = std::max(size, 4);
  render::TextureData tex(size, size);
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
      const float r = glm::length(p) / half;
      const float a = std::pow(1.0f - SmoothStep(0.0f, 1.0f, r), 1.5f) * 0.85f;
      tex.SetColour(x, y, Vec4(0.0f, 0.0f, 0.0f, a));
    }
  }
  return tex;
}

render::TextureData MakeCoinTexture(int size) {
  size = std::max(size, 16);
  render::TextureData tex(size, size);
  const float half = static_cast<float>(size) * 0.5f;
  const Vec3 gold = Rgb(255, 200, 50), deep = Rgb(200, 120, 20), pale = Rgb(255, 240, 160);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
      const float r = glm::length(p) / half;  // 0 centre, 1 edge
      const float coverage = Clamp((1.0f - r) * half * 0.96f, 0.0f, 1.0f);
      // Light from the top-left: a diagonal gradient across the face.
      const float light = 0.5f + 0.5f * glm::dot(p / half, glm::normalize(Vec2(-0.6f, 0.8f)));
      Vec3 c = Mix(deep, pale, light * 0.8f);
      // The rim: a raised ring between 0.78 and 0.95 of the radius.
      const float rim = SmoothStep(0.76f, 0.8f, r) * (1.0f - SmoothStep(0.93f, 0.97f, r));
      c = Mix(c, Mix(gold, pale, 1.0f - light), rim * 0.7f);
      c = Mix(c, deep * 0.8f, SmoothStep(0.74f, 0.78f, r) * (1.0f - SmoothStep(0.78f, 0.82f, r)));
      // A five-pointed star: fold the angle into one point's wedge and test against its edge.
      const float wedge = 2.0f * kPi / 5.0f;
      const float folded =
          std::fmod(std::atan2(p.x, p.y) + 2.0f * kPi + wedge * 0.5f, wedge) - wedge * 0.5f;
      const Vec2 q = Vec2(std::cos(folded), std::abs(std::sin(folded))) * r;
      const Vec2 tip(0.62f, 0.0f),
          notch = Vec2(std::cos(wedge * 0.5f), std::sin(wedge * 0.5f)) * 0.27f;
      const Vec2 edge = glm::normalize(notch - tip);
      const float side = (q.x - tip.x) * edge.y - (q.y - tip.y) * edge.x;  // < 0 inside
      const float star = SmoothStep(-0.015f, 0.015f, -side);
      c = Mix(c, Mix(pale, gold, 0.3f + 0.4f * (1.0f - light)), star * 0.9f);
      tex.SetColour(x, y, Vec4(glm::clamp(c, Vec3(0.0f), Vec3(1.0f)), coverage));
    }
  }
  return tex;
}

}  // namespace lb::art
