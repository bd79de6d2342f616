// Small builders shared by the lane HUD's files: rounded panels, labels with the HUD's outline,
// and anchoring helpers, all on the 1080 x 1920 reference canvas.
#pragma once

#include <string>

#include "engine/ui/ui_factory.h"

namespace lb::content::hud {

// A nine-sliced rounded panel tinted `colour`.
ui::Image& Panel(World& w, std::string name, GameObject* parent, Vec2 size, const Vec4& colour);
// White bold text with a soft dark outline, centred in its rect.
ui::Text& Label(World& w, std::string name, GameObject* parent, Vec2 size, std::string text,
                int font_size, const Vec4& colour = {1, 1, 1, 1});
// Anchors and pivots a rect at a point of its parent (0..1 on each axis) with an offset.
void AnchorAt(ui::RectTransform& rect, Vec2 anchor, Vec2 offset);

}  // namespace lb::content::hud
