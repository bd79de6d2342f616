/*
 * Cuts a rectangle into a 3 x 3 grid of quads, from the bottom row up and left to right, so index
 * 4 is the centre. Positions use the scaled borders, while texture coordinates use the unscaled
 * ones. Corners therefore keep their part of the texture at any drawn size.
 */
#include "engine/render/nine_slice.h"

#include <algorithm>

namespace lb::render {

std::array<Quad2D, 9> NineSlice(const Rect& rect, TextureHandle texture, Vec2 texture_size,
                                const NineSliceBorders& borders, float border_scale,
                                const Vec4& colour) {
  float l = borders.left * border_scale, r = borders.right * border_scale;
  float b = borders.bottom * border_scale, t = borders.top * border_scale;
  // Borders too wide for the rectangle shrink in proportion: 8 and 12 in a width of 10 become 4
  // and 6, leaving a centre of zero width.
  if (l + r > rect.width && l + r > 0.0f) {
    const float k = rect.width / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > rect.height && b + t > 0.0f) {
    const float k = rect.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {rect.x, rect.x + l, rect.Right() - r, rect.Right()};
  const float ys[4] = {rect.y, rect.y + b, rect.Top() - t, rect.Top()};
  const float tw = std::max(texture_size.x, 1.0f), th = std::max(texture_size.y, 1.0f);
  const float us[4] = {0.0f, borders.left / tw, 1.0f - borders.right / tw, 1.0f};
  const float vs[4] = {0.0f, borders.bottom / th, 1.0f - borders.top / th, 1.0f};
  std::array<Quad2D, 9> quads{};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Quad2D& q = quads[static_cast<size_t>(row * 3 + col)];
      q.rect = Rect{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      q.uv = UvRect{us[col], vs[row], us[col + 1], vs[row + 1]};
      q.texture = texture;
      q.colour = colour;
    }
  }
  // The two colours belong to the texture's bottom and top edges, so they are mixed at the
  // centre's own limits, for example 0.25 and 0.75 with borders of 16 in a height of 64.
  if (const std::optional<NineSliceCentre>& plain = borders.plain_centre) {
    Quad2D& centre = quads[4];
    centre.texture = {};
    centre.colour = colour * glm::mix(plain->at_bottom, plain->at_top, vs[1]);
    centre.top_colour = colour * glm::mix(plain->at_bottom, plain->at_top, vs[2]);
  }
  return quads;
}

}  // namespace lb::render
