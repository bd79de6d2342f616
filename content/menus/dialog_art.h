// The pictures of the menus' dialogs (the catalogue, the daily wheel, the profile and the
// settings), made once per renderer with the rest of the menus' art (PrepareMenuArt).
//
// Rules: every sprite reads as "none" until PrepareDialogArt has run for a renderer; the builders
// then draw plain tinted rectangles, so a headless test without art still builds every tree.
#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

namespace lb::content {

struct DialogArt {
  ui::Sprite checkMark;
  ui::Sprite outline;  // nine-sliced
  ui::Sprite switchOn;
  ui::Sprite switchOff;
  ui::Sprite tabOn;   // nine-sliced
  ui::Sprite tabOff;  // nine-sliced
  ui::Sprite wheelWithItem;
  ui::Sprite wheelWithoutItem;
  ui::Sprite wheelPointer;
  ui::Sprite wheelGlow;
};

void PrepareDialogArt(render::Renderer& renderer);
const DialogArt& DialogPictures();

}  // namespace lb::content
