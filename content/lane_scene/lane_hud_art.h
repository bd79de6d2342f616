// The lane heads-up display's pictures: the rounded panel and button (nine-sliced, white, tinted
// at draw time) and the round knob, made once per renderer when the lane scenes are registered.
#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

namespace lb::content {

struct LaneHudArt {
  ui::Sprite panel;
  ui::Sprite button;
  ui::Sprite knob;
};

// Makes the pictures on `renderer` (again only when the renderer changes).
void PrepareLaneHudArt(render::Renderer& renderer);
// The pictures made last (every sprite is "none" before PrepareLaneHudArt).
const LaneHudArt& HudArt();

// The HUD's palette.
namespace hud_colour {
inline constexpr Vec4 kNight{0.06f, 0.09f, 0.2f, 0.9f};
inline constexpr Vec4 kNightSoft{0.08f, 0.12f, 0.27f, 0.82f};
inline constexpr Vec4 kOrange{1.0f, 0.55f, 0.12f, 1.0f};
inline constexpr Vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr Vec4 kRed{0.92f, 0.2f, 0.2f, 1.0f};
inline constexpr Vec4 kGreen{0.25f, 0.8f, 0.4f, 1.0f};
inline constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace hud_colour

}  // namespace lb::content
