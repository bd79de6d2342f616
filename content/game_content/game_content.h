// The game's content, registered in one place for every way the game runs (the program, the
// whole-game benchmarks, the lane tests): the sounds, the lane scenes with their ball, the menu
// scenes (the launch and the home scene) with the popups, and the catalogue's folders, all built
// for the game's looks.
//
// Rules: register once per AppSystems, before the first scene loads. Registering paints and
// synthesises nothing: pictures are painted the first time they are drawn and sounds made the
// first time they are played (a headless run does neither), from the disk cache when it has them.
#pragma once

#include "engine/app/app_systems.h"

namespace lb::content {

// Registers everything above with the systems' world, asset loader, resource folders and renderer.
void RegisterGameContent(AppSystems& systems);

}  // namespace lb::content
