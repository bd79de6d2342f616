#include "content/game_content/game_content.h"

#include "content/catalogue/catalogue.h"
#include "content/lane_scene/lane_art.h"
#include "content/lane_scene/lane_scene.h"
#include "content/menus/menu_scenes.h"
#include "content/sounds/sound_assets.h"

namespace lb::content {

void RegisterGameContent(AppSystems& systems) {
  sounds::RegisterSoundAssets(systems.loader());
  RegisterLaneScenes(systems.world(), systems.loader(), systems.renderer());
  RegisterMenuScenes(systems.world(), systems.renderer());
  catalogue::RegisterCatalogue(systems.resources(), systems.renderer(), GameLooks());
}

}  // namespace lb::content
