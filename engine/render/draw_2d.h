// What the 2D interface pass draws: screen-space quads and text effects.
//
// Screen pixels have their origin at the bottom-left of the viewport, x right, y up. Quads are
// drawn in submission order (later on top) with alpha blending and no depth test. A quad's uv rect
// maps its bottom-left corner to (u0, v0) and its top-right to (u1, v1); with no texture it is a
// flat colour. Rotation is in degrees, counter-clockwise on screen, about the pivot, which is given
// as a fraction of the rect (0.5, 0.5 is its centre).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/render_handles.h"

namespace lb::render {

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;

  float Right() const { return x + width; }
  float Top() const { return y + height; }
  bool Contains(const Vec2& p) const {
    return p.x >= x && p.x < Right() && p.y >= y && p.y < Top();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct UvRect {
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 1.0f;
  float v1 = 1.0f;
};

struct Quad2D {
  Rect rect{};
  UvRect uv{};
  TextureHandle texture{};  // none: a flat colour
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  // The colour along the rect's top edge, blending linearly down to `colour` along its bottom edge;
  // none: `colour` all over.
  std::optional<Vec4> top_colour;
  float rotation_degrees = 0.0f;
  Vec2 pivot{0.5f, 0.5f};
  // Drawn with the 3D view instead of over it: at the view's resolution, beneath every other 2D
  // quad, and stretched over the frame with the view. For large, soft backgrounds (a ray burst),
  // whose detail a smaller view does not lose, at a fraction of the pixels.
  bool with_view = false;

  // The most opaque of its colours: a quad at 0 or below shows nothing.
  float MostAlpha() const { return top_colour ? std::max(colour.a, top_colour->a) : colour.a; }
};

// How a line of text stands out over a busy background. Sizes are screen pixels.
struct TextEffects {
  float outline_width = 0.0f;  // 0 = no outline; a soft dark rim of this width around the glyphs
  Vec4 outline_colour{0.0f, 0.0f, 0.0f, 0.75f};
  Vec2 shadow_offset{0.0f, 0.0f};  // zero = no shadow; e.g. (2, -3) drops it right and down
  float shadow_softness = 2.0f;    // blur of the shadow in pixels
  Vec4 shadow_colour{0.0f, 0.0f, 0.0f, 0.55f};
  friend bool operator==(const TextEffects&, const TextEffects&) = default;
};

// The level-of-detail bias the glyphs of a soft shadow (of text without an outline) are read at:
// each doubling of the softness reads the atlas one mip level smaller, so blurrier.
inline float ShadowBlurBias(float shadow_softness) {
  return std::log2(std::max(shadow_softness, 1.0f));
}

}  // namespace lb::render
