// The menus' own pictures (the night-lane backdrop behind the splash and the home screen), made
// once per renderer when the menu scenes are registered. The kit's panels, buttons and coin come
// from content/ui_kit.
#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

namespace lb::content {

struct MenuArt {
  ui::Sprite backdrop;
};

// Paints and uploads the pictures for `renderer` (again only when the renderer changes); also
// prepares the interface kit's pictures and the dialogs' (content/menus/dialog_art.h).
void PrepareMenuArt(render::Renderer& renderer);
const MenuArt& MenuPictures();

}  // namespace lb::content
