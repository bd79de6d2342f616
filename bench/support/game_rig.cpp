#include "bench/support/game_rig.h"

#include "content/catalogue/catalogue.h"
#include "content/lane_scene/lane_scene.h"
#include "content/sounds/sound_assets.h"
#include "engine/object/game_object.h"
#include "engine/ui/screen.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/data/general_data_manager.h"

namespace lb::bench {

GameRig::GameRig(render::Renderer& renderer, const GameRigOptions& options)
    : renderer_(renderer), render_(renderer) {
  store_ = SettingsStore::OpenInMemory();
  SettingsStore::SetCurrent(store_.get());
  store_->SetInt("IsTutorialPlayed", 1);
  audio_ = AudioSystem::CreateHeadless();
  AudioSystem::SetCurrent(audio_.get());
  render_.SetViewport(options.width, options.height);
  ui::Screen::SetSize(options.width, options.height);
  if (options.draw) ui_.SetRenderer(&renderer_);
  input_.routing().pick_collider = [this](Vec2 pixel) -> GameObject* {
    const std::optional<render::Ray> ray = render_.ScreenPointToRay(pixel);
    return ray ? physics_.Pick(ray->origin, ray->direction) : nullptr;
  };
  EngineConfig config;
  config.seed = options.seed;
  config.headless = options.headless;
  if (options.start_time) config.start_time = *options.start_time;
  engine_ = std::make_unique<Engine>(config);
  engine_->AddSystem(&physics_);
  engine_->AddSystem(&input_);
  if (options.draw) engine_->AddSystem(&render_);
  engine_->AddSystem(&ui_);
  engine_->AddSystem(&audio_system_);
  data::GeneralDataManager::ResetForTests();
  catalogue::RegisterCatalogue(resources_, renderer_);
  sounds::RegisterSoundAssets(loader_);
  content::RegisterLaneScenes(engine_->world(), loader_, renderer_);
}

GameRig::~GameRig() {
  engine_.reset();
  AudioSystem::SetCurrent(nullptr);
  SettingsStore::SetCurrent(nullptr);
}

void GameRig::StartAutoplay(const char* scene, float skill, uint64_t bot_seed) {
  engine_->world().LoadScene(scene);
  engine_->world()
      .CreateObject("AutoplayBot")
      ->AddComponent<autoplay::AutoplayBot>(&input_, skill, bot_seed);
}

}  // namespace lb::bench
