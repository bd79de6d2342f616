// Nine-slicing: a panel texture with fixed corners stretched to any rect.
//
// The texture's borders (in texture pixels) stay their size times `border_scale` while the edges
// stretch along one axis and the centre along both. When the rect is smaller than its two borders
// the borders shrink in proportion so nothing folds over.
#pragma once

#include <array>

#include "engine/render/draw_2d.h"

namespace lb::render {

struct NineSliceBorders {
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
};

// The nine quads (bottom row first, left to right) to draw `texture` into `rect` tinted by
// `colour`.
std::array<Quad2D, 9> NineSlice(const Rect& rect, TextureHandle texture, Vec2 texture_size,
                                const NineSliceBorders& borders, float border_scale,
                                const Vec4& colour);

}  // namespace lb::render
