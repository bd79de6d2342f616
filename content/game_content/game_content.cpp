/*
 * Starts painting the catalogue in the background and registers the game's sounds, scenes and
 * catalogue, using the same looks for both.
 */
#include "content/game_content/game_content.h"

#include <utility>

#include "content/lane_scene/lane_art.h"
#include "content/lane_scene/lane_scene.h"
#include "content/menus/menu_scenes.h"
#include "content/sounds/sound_assets.h"
#include "engine/core/background_work.h"

namespace lb::content {

std::future<catalogue::CatalogueArt> StartPaintingCatalogue() {
  return RunInBackground([] { return catalogue::PaintCatalogue(GameLooks()); });
}

void RegisterGameContent(AppSystems& systems, std::future<catalogue::CatalogueArt> painting) {
  sounds::RegisterSoundAssets(systems.loader());
  RegisterLaneScenes(systems.world(), systems.loader(), systems.renderer());
  RegisterMenuScenes(systems.world(), systems.renderer());
  // A valid future is waited for here, after the other registrations, so they overlap with the
  // painting. An empty one means nothing was started, and the catalogue is painted on the spot.
  const catalogue::CatalogueArt art =
      painting.valid() ? painting.get() : catalogue::PaintCatalogue(GameLooks());
  catalogue::RegisterCatalogue(systems.resources(), systems.renderer(), GameLooks(), art);
}

}  // namespace lb::content
