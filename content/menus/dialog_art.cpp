/*
 * Keeps one shared set of dialog sprites and fills it by uploading painted textures to a renderer.
 * The wheel discs take their colours from the same segment lists that give the wheels their labels
 * and prizes, so the three agree. DialogPictures returns a reference to the shared set, so its
 * callers see whatever the latest PrepareDialogArt left there.
 */
#include "content/menus/dialog_art.h"

#include "content/art/dialog_textures.h"
#include "content/menus/daily_wheels.h"
#include "content/ui_kit/ui_kit_art.h"

namespace lb::content {
namespace {

DialogArt g_art;
render::Renderer* g_owner = nullptr;

ui::Sprite Upload(render::Renderer& r, const render::TextureData& texture) {
  return UploadSprite(r, texture);
}

ui::Sprite Upload(render::Renderer& r, const art::FrameArt& frame) {
  return UploadSprite(r, frame.texture, frame.borders);
}

}  // namespace

void PrepareDialogArt(render::Renderer& renderer) {
  if (g_owner == &renderer) return;
  g_art.checkMark = Upload(renderer, art::MakeCheckMarkTexture());
  g_art.outline = Upload(renderer, art::MakeOutlineFrameTexture());
  g_art.switchOn = Upload(renderer, art::MakeSwitchTexture(true));
  g_art.switchOff = Upload(renderer, art::MakeSwitchTexture(false));
  g_art.tabOn = Upload(renderer, art::MakeTabTexture(true));
  g_art.tabOff = Upload(renderer, art::MakeTabTexture(false));
  g_art.wheelWithItem =
      Upload(renderer, art::MakeWheelDiscTexture(WheelColoursOf(WheelWithItem())));
  g_art.wheelWithoutItem =
      Upload(renderer, art::MakeWheelDiscTexture(WheelColoursOf(WheelWithoutItem())));
  g_art.wheelPointer = Upload(renderer, art::MakeWheelPointerTexture());
  g_art.wheelGlow = Upload(renderer, art::MakeWheelGlowTexture());
  // Set after the last upload. A further call with this renderer returns at once, while a
  // different one replaces every sprite in the set.
  g_owner = &renderer;
}

const DialogArt& DialogPictures() {
  return g_art;
}

}  // namespace lb::content
