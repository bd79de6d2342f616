// The interface kit: small builders shared by the lane's heads-up display and the menus, so the
// whole game speaks one visual language. Rounded panels, bold labels with a soft outline, buttons
// in the kit's shape and anchoring helpers, all in units of the 1080 x 1920 reference canvas.
#pragma once

#include <string>

#include "engine/ui/ui_factory.h"

namespace lb::content::kit {

// A nine-sliced rounded panel tinted `colour`.
ui::Image& Panel(World& w, std::string name, GameObject* parent, Vec2 size, const Vec4& colour);
// White bold text with a soft dark outline, centred in its rect.
ui::Text& Label(World& w, std::string name, GameObject* parent, Vec2 size, std::string text,
                int font_size, const Vec4& colour = {1, 1, 1, 1});
// Gives an image the kit's button shape, tinted `colour`.
void StyleButton(ui::Image& image, const Vec4& colour);
// A button in the kit's shape with a bold centred label (its child "Text") and the click sound.
ui::Button& KitButton(World& w, std::string name, GameObject* parent, Vec2 size, std::string label,
                      const Vec4& colour, int font_size = 52);
// Anchors and pivots a rect at a point of its parent (0..1 on each axis) with an offset.
void AnchorAt(ui::RectTransform& rect, Vec2 anchor, Vec2 offset);
// A rect that fills its parent.
ui::RectTransform& FullScreen(World& w, std::string name, GameObject* parent);

}  // namespace lb::content::kit
