/*
 * Wraps the UI factory calls so that HUD widgets share one look and one way of being placed.
 */
#include "content/lane_scene/lane_hud_widgets.h"

#include "content/lane_scene/lane_hud_art.h"

namespace lb::content::hud {

ui::Image& Panel(World& w, std::string name, GameObject* parent, Vec2 size, const Vec4& colour) {
  ui::Image& image = ui::CreateImage(w, std::move(name), parent, size, colour);
  const ui::Sprite& sprite = HudArt().panel;
  // Before the art is prepared the sprite is "none", and the panel stays a plain coloured
  // rectangle.
  if (!sprite.IsNone()) {
    image.SetSprite(sprite);
    image.SetType(ui::Image::Type::kSliced);
  }
  return image;
}

ui::Text& Label(World& w, std::string name, GameObject* parent, Vec2 size, std::string text,
                int font_size, const Vec4& colour) {
  ui::Text& label = ui::CreateText(w, std::move(name), parent, size, std::move(text), font_size);
  label.SetBold(true);
  label.SetAlignment(ui::TextAnchor::kMiddleCenter);
  label.SetColour(colour);
  label.SetOutline(2.0f);
  return label;
}

void AnchorAt(ui::RectTransform& rect, Vec2 anchor, Vec2 offset) {
  // Equal anchors keep the rect's own size, and the matching pivot measures the offset corner to
  // corner: anchor {1, 1} with offset {-24, -24} leaves 24 units at the top and right.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(offset);
}

}  // namespace lb::content::hud
