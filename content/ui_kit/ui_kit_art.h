// The interface kit's pictures, shared by the lane's heads-up display and the menus: the rounded
// panel and button (nine-sliced, white, tinted at draw time), the round knob and the gold coin,
// made once per renderer when the scenes are registered; and the game's palette.
//
// Rules: every sprite reads as "none" until PrepareUiKitArt has run for a renderer; builders then
// fall back to plain tinted rectangles, so a headless test without art still builds every tree.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/texture_data.h"
#include "engine/render/texture_source.h"
#include "engine/ui/sprite.h"

namespace lb::content {

struct UiKitArt {
  ui::Sprite panel;
  ui::Sprite button;
  ui::Sprite knob;
  ui::Sprite coin;
};

// Makes the pictures on `renderer` (again only when the renderer changes).
void PrepareUiKitArt(render::Renderer& renderer);
// Uploads one picture (clamped, without mip levels unless `mipmapped`, for a picture drawn smaller
// than it is painted) as a whole-texture sprite with its nine-slice borders; the menus' and the
// lane's own pictures are made the same way. From a source, the picture is painted when it is
// first drawn.
ui::Sprite UploadSprite(render::Renderer& renderer, const render::TextureData& texture,
                        const render::NineSliceBorders& borders = {});
ui::Sprite UploadSprite(render::Renderer& renderer, const render::TextureSourcePtr& source,
                        const render::NineSliceBorders& borders = {}, bool mipmapped = false);
// The pictures made last (every sprite is "none" before PrepareUiKitArt).
const UiKitArt& KitArt();

// The game's palette: deep night blues behind, warm orange for primary actions, gold for cash and
// rewards, green for success, red for time running out and alerts.
namespace palette {
inline constexpr Vec4 kNight{0.06f, 0.09f, 0.2f, 0.9f};
inline constexpr Vec4 kNightSoft{0.08f, 0.12f, 0.27f, 0.82f};
inline constexpr Vec4 kNightDeep{0.03f, 0.05f, 0.13f, 1.0f};
inline constexpr Vec4 kPanel{0.1f, 0.15f, 0.33f, 0.97f};
inline constexpr Vec4 kDim{0.0f, 0.0f, 0.03f, 0.62f};
inline constexpr Vec4 kOrange{1.0f, 0.55f, 0.12f, 1.0f};
inline constexpr Vec4 kBlue{0.22f, 0.46f, 0.95f, 1.0f};
inline constexpr Vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr Vec4 kRed{0.92f, 0.2f, 0.2f, 1.0f};
inline constexpr Vec4 kGreen{0.25f, 0.8f, 0.4f, 1.0f};
inline constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace palette

}  // namespace lb::content
