/*
 * Turns a rect, a sprite or texture and the draw colour into 2D quads. Image::Draw fills in one
 * quad and then branches: slicing emits its own set of quads and returns, while filling and aspect
 * fitting adjust the single quad that is emitted at the end.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace lb::ui {

void Image::SetFillAmount(float amount) {
  fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  if (sprite_.IsNone()) return;
  rectTransform().SetSizeWithCurrentAnchors(Axis::kHorizontal, sprite_.size.x);
  rectTransform().SetSizeWithCurrentAnchors(Axis::kVertical, sprite_.size.y);
}

float Image::PreferredSize(Axis axis) {
  return sprite_.IsNone() ? 0.0f : sprite_.size[static_cast<int>(axis)];
}

void Image::Draw(const UiDrawContext& context) {
  render::Rect r = rectTransform().rect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const Vec4 colour = DrawColour();
  render::Quad2D quad;
  quad.texture = sprite_.texture;
  quad.uv = sprite_.uv;
  quad.colour = colour;
  quad.with_view = with_view_;

  // A sliced image without a sprite or borders falls through to the single quad, where
  // preserveAspect still applies.
  if (type_ == Type::kSliced && !sprite_.IsNone() && sprite_.HasBorders()) {
    auto quads = render::NineSlice(r, sprite_.texture, sprite_.texture_size, sprite_.borders,
                                   border_scale_, colour);
    // NineSlice is not given the view flag, so it is set on each quad here.
    for (render::Quad2D& q : quads) q.with_view = with_view_;
    context.EmitQuads(quads.data(), static_cast<int>(quads.size()));
    return;
  }
  if (type_ == Type::kFilled) {
    if (fill_amount_ <= 0.0f) return;
    r.width *= fill_amount_;
    // The uv range shrinks with the width, so the picture is cropped and not squeezed: at 0.25, u
    // from 0.2 to 0.6 ends at 0.3.
    quad.uv.u1 = quad.uv.u0 + (quad.uv.u1 - quad.uv.u0) * fill_amount_;
  } else if (preserve_aspect_ && sprite_.size.x > 0.0f && sprite_.size.y > 0.0f) {
    const float aspect = sprite_.size.x / sprite_.size.y;
    const Vec2 pivot = rectTransform().pivot();
    // The rect is too wide for the sprite, so the height stays and the spare width is shared out
    // by the pivot. A square sprite in a 200 x 100 rect with pivot 0.5 becomes 100 wide, and x
    // moves by 50.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    }
  }
  quad.rect = r;
  context.EmitQuad(quad);
}

void RawImage::Draw(const UiDrawContext& context) {
  render::Quad2D quad;
  quad.rect = rectTransform().rect();
  quad.texture = texture_;
  quad.uv = uv_;
  quad.colour = DrawColour();
  context.EmitQuad(quad);
}

}  // namespace lb::ui
