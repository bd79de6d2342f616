/*
 * Builds the badge, the frame and the switch row as children of the object passed in. The badge
 * and the frame start as tinted rectangles and take a sprite only if DialogPictures has one.
 * SwitchRow sets no on or off sprite, only the tint, and hands back the image so that its caller
 * can.
 */
#include "content/menus/dialog_parts.h"

#include "content/menus/dialog_art.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "game/audio/button_sound.h"

namespace lb::content {

using namespace kit;

GameObject* CheckMarkBadge(World& w, GameObject* parent, float size, Vec2 anchor, Vec2 offset) {
  ui::Image& badge = ui::CreateImage(w, "CheckMark", parent, {size, size}, palette::kGreen);
  if (!DialogPictures().checkMark.IsNone()) {
    badge.SetSprite(DialogPictures().checkMark);
    // White leaves the sprite's own colours unchanged; the green is only for the plain rectangle.
    badge.SetColour(palette::kWhite);
  }
  badge.SetRaycastTarget(false);
  AnchorAt(badge.rectTransform(), anchor, offset);
  return &badge.gameObject();
}

GameObject* OutlineFrame(World& w, GameObject* parent) {
  ui::Image& frame = ui::CreateImage(w, "Outline", parent, {100, 100}, palette::kGold);
  frame.rectTransform().Stretch();
  if (!DialogPictures().outline.IsNone()) {
    frame.SetSprite(DialogPictures().outline);
    // Slicing keeps the border's thickness when the frame stretches over a parent of another
    // shape.
    frame.SetType(ui::Image::Type::kSliced);
    frame.SetColour(palette::kWhite);
  } else {
    // Without the art this is a filled rectangle over the whole parent, so 35 percent opacity
    // keeps the content visible.
    frame.SetColour({1.0f, 0.8f, 0.2f, 0.35f});
  }
  frame.SetRaycastTarget(false);
  return &frame.gameObject();
}

ui::Image& SwitchRow(World& w, GameObject* panel, std::string name, std::string caption, float y,
                     ui::Button** button) {
  GameObject* row = &ui::CreateRect(w, std::move(name), panel, {800, 140}).gameObject();
  ui::RectOf(*row).SetAnchoredPosition({0.0f, y});
  ui::Text& label = Label(w, "Caption", row, {540, 100}, std::move(caption), 50);
  label.SetHorizontalWrap(false);
  label.SetAlignment(ui::TextAnchor::kMiddleLeft);
  AnchorAt(label.rectTransform(), {0.0f, 0.5f}, {20.0f, 0.0f});
  ui::Button& toggle = ui::CreateButton(w, "Switch", row, {240, 120});
  toggle.gameObject().AddComponent<audio::ButtonSound>();
  AnchorAt(ui::RectOf(toggle.gameObject()), {1.0f, 0.5f}, {-20.0f, 0.0f});
  auto* image = toggle.gameObject().GetComponent<ui::Image>();
  // The tint is chosen once, so the art has to be prepared before the row is built.
  image->SetColour(DialogPictures().switchOn.IsNone() ? palette::kGreen : palette::kWhite);
  image->SetPreserveAspect(true);
  // Callers that need only the image may pass null.
  if (button != nullptr) *button = &toggle;
  return *image;
}

}  // namespace lb::content
