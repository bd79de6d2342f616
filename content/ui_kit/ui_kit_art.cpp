/*
 * Turns pictures into whole-texture sprites and keeps one shared set of them for the interface.
 * PrepareUiKitArt fills g_art through UploadSprite and then records the renderer in g_owner.
 * KitArt hands out that same set by reference, so preparing for another renderer changes what
 * earlier callers see through it.
 */
#include "content/ui_kit/ui_kit_art.h"

#include "content/art/ui_textures.h"

namespace lb::content {
namespace {

UiKitArt g_art;
render::Renderer* g_owner = nullptr;

}  // namespace

ui::Sprite UploadSprite(render::Renderer& renderer, const render::TextureSourcePtr& source,
                        const render::NineSliceBorders& borders, bool mipmapped) {
  return ui::Sprite::Whole(
      renderer.CreateTextureFrom(source, mipmapped, render::TextureWrap::kClamp),
      Vec2(static_cast<float>(source->width()), static_cast<float>(source->height())), borders);
}

ui::Sprite UploadSprite(render::Renderer& renderer, const render::TextureData& texture,
                        const render::NineSliceBorders& borders) {
  return ui::Sprite::Whole(
      renderer.CreateTexture(texture, false, render::TextureWrap::kClamp),
      Vec2(static_cast<float>(texture.width), static_cast<float>(texture.height)), borders);
}

void PrepareUiKitArt(render::Renderer& renderer) {
  // Only the last renderer is remembered, by its address: preparing for A, then B, then A again
  // makes the set three times.
  if (g_owner == &renderer) return;
  // Each picture is painted when it is first drawn.
  const art::NineSliceSource panel = art::PanelSource();
  const art::NineSliceSource button = art::ButtonSource();
  g_art.panel = UploadSprite(renderer, panel.texture, panel.borders);
  g_art.button = UploadSprite(renderer, button.texture, button.borders);
  g_art.knob = UploadSprite(renderer, art::KnobSource());
  g_art.coin = UploadSprite(renderer, art::CoinSource());
  g_owner = &renderer;
}

const UiKitArt& KitArt() {
  return g_art;
}

}  // namespace lb::content
