/*
 * Builds interface elements in one shared style on top of the ui factory functions. The creating
 * functions make an object under the given parent, style it and return a reference for further
 * changes. Panels and buttons take their shape from KitArt, and still work when a sprite is
 * missing.
 */
#include "content/ui_kit/ui_kit.h"

#include "content/ui_kit/ui_kit_art.h"
#include "game/audio/button_sound.h"

namespace lb::content::kit {

ui::Image& Panel(World& w, std::string name, GameObject* parent, Vec2 size, const Vec4& colour) {
  ui::Image& image = ui::CreateImage(w, std::move(name), parent, size, colour);
  const ui::Sprite& sprite = KitArt().panel;
  // Without the sprite the image stays as CreateImage made it, in the given colour.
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

void StyleButton(ui::Image& image, const Vec4& colour) {
  // The tint comes before the sprite test, so a button without art still gets its colour.
  image.SetColour(colour);
  if (KitArt().button.IsNone()) return;
  image.SetSprite(KitArt().button);
  image.SetType(ui::Image::Type::kSliced);
}

ui::Button& KitButton(World& w, std::string name, GameObject* parent, Vec2 size, std::string label,
                      const Vec4& colour, int font_size) {
  ui::Button& button = ui::CreateButton(w, std::move(name), parent, size, std::move(label));
  button.gameObject().AddComponent<audio::ButtonSound>();
  if (auto* image = button.gameObject().GetComponent<ui::Image>()) StyleButton(*image, colour);
  // The label is found by its child name; if it is missing, the button is still returned, without
  // the text styling.
  if (GameObject* text_object = button.gameObject().Find("Text")) {
    if (auto* text = text_object->GetComponent<ui::Text>()) {
      text->SetFontSize(font_size);
      text->SetBold(true);
      text->SetOutline(2.0f);
    }
  }
  return button;
}

void AnchorAt(ui::RectTransform& rect, Vec2 anchor, Vec2 offset) {
  rect.SetAnchors(anchor, anchor);
  // The pivot matches the anchor, so with (1, 1) the rect's own corner sits on the parent's
  // matching corner and the offset is measured between them.
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(offset);
}

ui::RectTransform& FullScreen(World& w, std::string name, GameObject* parent) {
  ui::RectTransform& rect = ui::CreateRect(w, std::move(name), parent);
  rect.Stretch();
  return rect;
}

}  // namespace lb::content::kit
