// The frame every popup template is built in, so all popups look and behave alike: a full-screen
// root that dims what is behind it and takes every press (nothing under a popup can be touched),
// kept inside the safe area, with a centred rounded panel and its title. The root carries the
// popup's CanvasGroup and PopupAppear (the panel grows and fades in); the popup's own component
// goes on the root too.
//
// Paths: a popup's widgets sit under its panel, MainCanvas/Popups/<Popup>/Panel/<Widget>.
#pragma once

#include <string>

#include "engine/ui/ui_factory.h"

namespace lb::content {

struct PopupFrame {
  GameObject* root = nullptr;   // the popup's object (the template's root)
  GameObject* panel = nullptr;  // the dialog box: widgets go here
  ui::Text* title = nullptr;
};

// The frame under `parent`: a panel of `size` canvas units with `title` at its top (no title
// label when empty).
PopupFrame MakePopupFrame(World& w, GameObject* parent, std::string name, Vec2 size,
                          std::string title);

}  // namespace lb::content
