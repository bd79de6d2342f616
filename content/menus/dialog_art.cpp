#include "content/menus/dialog_art.h"

#include "content/art/dialog_textures.h"
#include "content/menus/daily_wheels.h"
#include "content/ui_kit/ui_kit_art.h"

namespace lb::content {
namespace {

DialogArt g_art;
render::Renderer* g_owner = nullptr;

// The pictures without borders are painted when first drawn (the wheel's alone are over half a
// million pixels, and most runs never show them).
ui::Sprite Upload(render::Renderer& r, int width, int height,
                  render::TextureSource::Painter painter) {
  return UploadSprite(r, render::MakeTextureSource(width, height, {}, std::move(painter)));
}

ui::Sprite Upload(render::Renderer& r, const art::FrameArt& frame) {
  return UploadSprite(r, frame.texture, frame.borders);
}

}  // namespace

void PrepareDialogArt(render::Renderer& renderer) {
  if (g_owner == &renderer) return;
  constexpr int kCheck = 96, kSwitchWidth = 192, kSwitchHeight = 96, kDisc = 512, kPointer = 128,
                kGlow = 256;
  g_art.checkMark =
      Upload(renderer, kCheck, kCheck, [] { return art::MakeCheckMarkTexture(kCheck); });
  g_art.outline = Upload(renderer, art::MakeOutlineFrameTexture());
  g_art.switchOn = Upload(renderer, kSwitchWidth, kSwitchHeight,
                          [] { return art::MakeSwitchTexture(true, kSwitchWidth, kSwitchHeight); });
  g_art.switchOff = Upload(renderer, kSwitchWidth, kSwitchHeight, [] {
    return art::MakeSwitchTexture(false, kSwitchWidth, kSwitchHeight);
  });
  g_art.tabOn = Upload(renderer, art::MakeTabTexture(true));
  g_art.tabOff = Upload(renderer, art::MakeTabTexture(false));
  g_art.wheelWithItem = Upload(renderer, kDisc, kDisc, [colours = WheelColoursOf(WheelWithItem())] {
    return art::MakeWheelDiscTexture(colours, kDisc);
  });
  g_art.wheelWithoutItem =
      Upload(renderer, kDisc, kDisc, [colours = WheelColoursOf(WheelWithoutItem())] {
        return art::MakeWheelDiscTexture(colours, kDisc);
      });
  g_art.wheelPointer =
      Upload(renderer, kPointer, kPointer, [] { return art::MakeWheelPointerTexture(kPointer); });
  g_art.wheelGlow = Upload(renderer, kGlow, kGlow, [] { return art::MakeWheelGlowTexture(kGlow); });
  g_owner = &renderer;
}

const DialogArt& DialogPictures() {
  return g_art;
}

}  // namespace lb::content
