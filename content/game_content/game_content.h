// The game's content, registered in one place for every way the game runs (the program, the
// whole-game benchmarks, the lane tests): the sounds, the lane scenes with their ball, the menu
// scenes (the launch and the home scene) with the popups, and the catalogue's folders, all built
// for the game's looks.
//
// Rules: register once per AppSystems, before the first scene loads. The catalogue's pictures are
// the only slow part; the program paints them on threads while its window opens
// (StartPaintingCatalogue) and hands them over, everyone else has them painted here.
#pragma once

#include <future>

#include "content/catalogue/catalogue.h"
#include "engine/app/app_systems.h"

namespace lb::content {

// Paints the catalogue's pictures for the game's looks on a thread of its own.
std::future<catalogue::CatalogueArt> StartPaintingCatalogue();

// Registers everything above with the systems' world, asset loader, resource folders and renderer.
// What needs no painted art goes first, so `painting` (from StartPaintingCatalogue; without one the
// pictures are painted here) has as long as possible to finish.
void RegisterGameContent(AppSystems& systems, std::future<catalogue::CatalogueArt> painting = {});

}  // namespace lb::content
