/*
 * Builds small object trees, each helper resting on the simpler ones: an image or text is a rect
 * plus a component, and a control is an image with children and a control component on the same
 * object. Controls are wired last, once the graphics and rects they refer to exist. The returned
 * reference is to the component, and its object is reached through gameObject().
 */
#include "engine/ui/ui_factory.h"

namespace lb::ui {

Canvas& CreateCanvas(World& world, std::string name, int sort_order) {
  GameObject* o = world.CreateObject(std::move(name));
  RectOf(*o);
  Canvas* c = o->AddComponent<Canvas>();
  c->SetSortOrder(sort_order);
  c->PlaceOnScreen();
  return *c;
}

RectTransform& CreateRect(World& world, std::string name, GameObject* parent, Vec2 size,
                          Vec2 anchored_position) {
  GameObject* o = world.CreateObject(std::move(name), parent);
  RectTransform& rt = RectOf(*o);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(anchored_position);
  return rt;
}

Image& CreateImage(World& world, std::string name, GameObject* parent, Vec2 size,
                   const Vec4& colour) {
  RectTransform& rt = CreateRect(world, std::move(name), parent, size);
  Image* image = rt.gameObject().AddComponent<Image>();
  image->SetColour(colour);
  return *image;
}

Text& CreateText(World& world, std::string name, GameObject* parent, Vec2 size, std::string text,
                 int font_size) {
  RectTransform& rt = CreateRect(world, std::move(name), parent, size);
  Text* t = rt.gameObject().AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(font_size);
  return *t;
}

Button& CreateButton(World& world, std::string name, GameObject* parent, Vec2 size,
                     std::string label) {
  Image& image = CreateImage(world, std::move(name), parent, size);
  GameObject& o = image.gameObject();
  Button* button = o.AddComponent<Button>();
  // The button tints or changes the image on its own object. The label's Text leaves raycasts off
  // by default, so it doesn't take presses meant for the button.
  button->SetTargetGraphic(&image);
  Text& text = CreateText(world, "Text", &o, size, std::move(label));
  // Replaces the size given at creation, so the label follows the button when that is resized.
  text.rectTransform().Stretch();
  text.SetAlignment(TextAnchor::kMiddleCenter);
  return *button;
}

Slider& CreateSlider(World& world, std::string name, GameObject* parent, Vec2 size) {
  Image& background = CreateImage(world, std::move(name), parent, size, {0.1f, 0.12f, 0.25f, 1});
  GameObject& o = background.gameObject();
  // This rect exists to be the fill's parent: the slider sets the fill's anchors as fractions of
  // it and measures the pointer across it. It has no graphic of its own.
  RectTransform& area = CreateRect(world, "Fill Area", &o);
  area.Stretch();
  Image& fill = CreateImage(world, "Fill", &area.gameObject(), {0, 0}, {1.0f, 0.55f, 0.1f, 1});
  fill.rectTransform().Stretch();
  // Images take presses by default; turning that off leaves them to the background, whose object
  // carries the Slider.
  fill.SetRaycastTarget(false);
  Slider* slider = o.AddComponent<Slider>();
  slider->SetTargetGraphic(&background);
  // Updates the anchors straight away: the slider starts at 0 in a range of 0 to 1, so the fill's
  // x anchors become 0 and 0. Wiring it after Stretch matters, as Stretch would otherwise
  // overwrite them.
  slider->SetFillRect(&fill.rectTransform());
  return *slider;
}

InputField& CreateInputField(World& world, std::string name, GameObject* parent, Vec2 size,
                             std::string placeholder) {
  Image& box = CreateImage(world, std::move(name), parent, size);
  GameObject& o = box.gameObject();
  Text& text = CreateText(world, "Text", &o, size, "");
  text.rectTransform().Stretch();
  text.SetAlignment(TextAnchor::kMiddleLeft);
  // Unwrapped text runs on past the box instead of breaking at its width. The hint below gets the
  // same alignment and wrapping, so both start at the same place.
  text.SetHorizontalWrap(false);
  text.SetColour({0.1f, 0.1f, 0.15f, 1});
  Text& hint = CreateText(world, "Placeholder", &o, size, std::move(placeholder));
  hint.rectTransform().Stretch();
  hint.SetAlignment(TextAnchor::kMiddleLeft);
  hint.SetHorizontalWrap(false);
  // The typed text's colour at half its alpha.
  hint.SetColour({0.1f, 0.1f, 0.15f, 0.5f});
  InputField* field = o.AddComponent<InputField>();
  field->SetTargetGraphic(&box);
  field->SetTextComponent(&text);
  field->SetPlaceholder(&hint);
  return *field;
}

ScrollRect& CreateScrollView(World& world, std::string name, GameObject* parent, Vec2 size) {
  // Alpha 0 keeps the view invisible while its image can still take presses for dragging.
  Image& view = CreateImage(world, std::move(name), parent, size, {0, 0, 0, 0});
  GameObject& o = view.gameObject();
  RectTransform& content = CreateRect(world, "Content", &o, {0, size.y});
  // Both y anchors at 1, with the pivot at the top and position 0, hang the content from the
  // view's top edge, so extra height extends downwards. The x anchors 0 and 1 with a width delta
  // of 0 make it as wide as the view. It starts as tall as the view.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, size.y});
  content.SetAnchoredPosition({0, 0});
  ScrollRect* scroll = o.AddComponent<ScrollRect>();
  scroll->SetViewport(&view.rectTransform());
  scroll->SetContent(&content);
  return *scroll;
}

}  // namespace lb::ui
