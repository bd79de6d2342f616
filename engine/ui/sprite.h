// Sprite: a picture for an Image — a renderer texture, the part of it to show, and its borders for
// nine-slicing.
//
// `size` is the picture's size in texture pixels (it gives an Image its preferred size and its
// aspect ratio); `texture_size` is the whole texture's, which nine-slicing needs. Borders are in
// texture pixels. A default Sprite is "none": an Image without one draws a flat colour.
#pragma once

#include "engine/core/math.h"
#include "engine/render/draw_2d.h"
#include "engine/render/nine_slice.h"
#include "engine/render/render_handles.h"

namespace lb::ui {

struct Sprite {
  render::TextureHandle texture{};
  render::UvRect uv{};
  Vec2 size{0.0f};
  Vec2 texture_size{0.0f};
  render::NineSliceBorders borders{};

  bool IsNone() const { return texture.IsNone(); }
  bool HasBorders() const {
    return borders.left > 0.0f || borders.right > 0.0f || borders.top > 0.0f ||
           borders.bottom > 0.0f;
  }
  // The whole texture of `size` pixels.
  static Sprite Whole(render::TextureHandle texture, Vec2 size,
                      const render::NineSliceBorders& borders = {}) {
    return Sprite{texture, {}, size, size, borders};
  }
  friend bool operator==(const Sprite& a, const Sprite& b) {
    return a.texture == b.texture && a.size == b.size;
  }
};

}  // namespace lb::ui
