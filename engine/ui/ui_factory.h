// Shorthands for building interface trees in code (scene builders, templates, tests).
//
// Each makes an object with a RectTransform under `parent` (null for a root) with the usual
// parts wired together; everything stays adjustable through the returned components.
#pragma once

#include <string>

#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace lb::ui {

// A root canvas object.
Canvas& CreateCanvas(World& world, std::string name, int sort_order = 0);
// An empty rect: centre anchors, the given size and anchored position.
RectTransform& CreateRect(World& world, std::string name, GameObject* parent,
                          Vec2 size = {100, 100}, Vec2 anchored_position = {0, 0});
Image& CreateImage(World& world, std::string name, GameObject* parent, Vec2 size,
                   const Vec4& colour = {1, 1, 1, 1});
Text& CreateText(World& world, std::string name, GameObject* parent, Vec2 size, std::string text,
                 int font_size = 36);
// An image with a Button and a stretched centred label child named "Text".
Button& CreateButton(World& world, std::string name, GameObject* parent, Vec2 size,
                     std::string label = {});
// A bar: background image, "Fill Area"/"Fill" stretched image as the fill rect.
Slider& CreateSlider(World& world, std::string name, GameObject* parent, Vec2 size);
// A box image with an input field, a "Text" child and a "Placeholder" child.
InputField& CreateInputField(World& world, std::string name, GameObject* parent, Vec2 size,
                             std::string placeholder = {});
// A scroll view: a transparent raycast image as its own viewport and a "Content" child anchored
// to the top and stretched across (pivot at its top).
ScrollRect& CreateScrollView(World& world, std::string name, GameObject* parent, Vec2 size);

}  // namespace lb::ui
