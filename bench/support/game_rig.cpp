/*
 * Builds a game instance that starts past the tutorial, then on request loads a scene and adds a
 * bot to its world.
 */
#include "bench/support/game_rig.h"

#include "content/game_content/game_content.h"
#include "engine/object/game_object.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/data/general_data_manager.h"

namespace lb::bench {
namespace {

std::unique_ptr<SettingsStore> ReturningPlayerStore() {
  std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
  store->SetInt("IsTutorialPlayed", 1);
  return store;
}

}  // namespace

// The initialisers run in declaration order, so the store exists before the systems take a
// reference to it, and it is destroyed after them.
GameRig::GameRig(render::Renderer& renderer, const GameRigOptions& options)
    : store_(ReturningPlayerStore()), systems_(renderer, *store_, options) {
  data::GeneralDataManager::ResetForTests();
  content::RegisterGameContent(systems_);
}

void GameRig::StartAutoplay(const char* scene, float skill, uint64_t bot_seed) {
  engine().world().LoadScene(scene);
  engine()
      .world()
      .CreateObject("AutoplayBot")
      ->AddComponent<autoplay::AutoplayBot>(&input(), skill, bot_seed);
}

}  // namespace lb::bench
