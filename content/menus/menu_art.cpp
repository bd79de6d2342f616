/*
 * Uploads a painted backdrop and keeps it in one shared record, whose sprite stays at its default
 * until PrepareMenuArt has run.
 */
#include "content/menus/menu_art.h"

#include "content/art/night_lane_backdrop.h"
#include "content/menus/dialog_art.h"
#include "content/ui_kit/ui_kit_art.h"

namespace lb::content {
namespace {
MenuArt g_art;
render::Renderer* g_owner = nullptr;
}  // namespace

void PrepareMenuArt(render::Renderer& renderer) {
  PrepareUiKitArt(renderer);
  PrepareDialogArt(renderer);
  // Only the backdrop is skipped for a known renderer; the two calls above run every time.
  if (g_owner == &renderer) return;
  const render::TextureData backdrop = art::PaintNightLaneBackdrop();
  g_art.backdrop = ui::Sprite::Whole(
      renderer.CreateTexture(backdrop, false, render::TextureWrap::kClamp),
      Vec2(static_cast<float>(backdrop.width), static_cast<float>(backdrop.height)));
  g_owner = &renderer;
}

const MenuArt& MenuPictures() {
  return g_art;
}

}  // namespace lb::content
