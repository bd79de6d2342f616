// Image: draws a Sprite (or a flat colour) in its rect.
//
// Types: kSimple stretches the picture over the rect (with preserveAspect it is fitted inside the
// rect, centred, keeping the sprite's aspect ratio); kSliced nine-slices it (borders keep their
// size in canvas units times pixelsPerUnitMultiplier; a sprite without borders draws as simple);
// kFilled shows the left part of the picture, fillAmount (0..1) of its width, as a horizontal bar.
// The preferred size is the sprite's size. An image drawn with the view (render::Quad2D::with_view)
// lies beneath every other 2D quad, at the 3D view's resolution: only for large, soft backgrounds.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace lb::ui {

class Image : public Graphic {
 public:
  enum class Type { kSimple, kSliced, kFilled };

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  float fillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserve_aspect_; }
  void SetPreserveAspect(bool preserve) { preserve_aspect_ = preserve; }
  float pixelsPerUnitMultiplier() const { return border_scale_; }
  void SetPixelsPerUnitMultiplier(float scale) { border_scale_ = scale; }
  bool drawnWithView() const { return with_view_; }
  void SetDrawnWithView(bool with_view) { with_view_ = with_view; }
  // Sizes the rect to the sprite.
  void SetNativeSize();

  void Draw(const UiDrawContext& context) override;
  float PreferredSize(Axis axis) override;

 private:
  Sprite sprite_{};
  Type type_ = Type::kSimple;
  float fill_amount_ = 1.0f;
  bool preserve_aspect_ = false;
  float border_scale_ = 1.0f;
  bool with_view_ = false;
};

// RawImage: a texture with a uv rect stretched over the rect (thumbnails, ad pictures).
class RawImage : public Graphic {
 public:
  render::TextureHandle texture() const { return texture_; }
  void SetTexture(render::TextureHandle texture) { texture_ = texture; }
  const render::UvRect& uvRect() const { return uv_; }
  void SetUvRect(const render::UvRect& uv) { uv_ = uv; }

  void Draw(const UiDrawContext& context) override;

 private:
  render::TextureHandle texture_{};
  render::UvRect uv_{};
};

}  // namespace lb::ui
