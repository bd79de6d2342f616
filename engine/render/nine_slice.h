// Nine-slicing: a panel texture with fixed corners stretched to any rect.
//
// The texture's borders (in texture pixels) stay their size times `border_scale` while the edges
// stretch along one axis and the centre along both. When the rect is smaller than its two borders
// the borders shrink in proportion so nothing folds over. A texture whose centre is plain (each
// row one colour, changing linearly from bottom to top) may say so, and its centre is then drawn
// as a quad of that colour ramp with no texture: often the largest quad on screen, it then reads
// no texel at all, which a software rasteriser pays for at every pixel. Whoever paints the
// texture vouches for the ramp.
#pragma once

#include <array>
#include <optional>

#include "engine/render/draw_2d.h"

namespace lb::render {

// A plain centre: the texture's colour between the borders as a linear function of v alone,
// given by its values at v = 0 (the texture's bottom row) and v = 1 (straight alpha).
struct NineSliceCentre {
  Vec4 at_bottom{1.0f};
  Vec4 at_top{1.0f};
};

struct NineSliceBorders {
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
  std::optional<NineSliceCentre> plain_centre;  // none: the centre is drawn from the texture
};

// The nine quads (bottom row first, left to right) to draw `texture` into `rect` tinted by
// `colour`.
std::array<Quad2D, 9> NineSlice(const Rect& rect, TextureHandle texture, Vec2 texture_size,
                                const NineSliceBorders& borders, float border_scale,
                                const Vec4& colour);

}  // namespace lb::render
