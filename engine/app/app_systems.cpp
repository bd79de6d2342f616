/*
 * Wires the systems to each other, then creates the engine and registers them with it by address,
 * so they stay members of this object. The settings store and audio system are made current before
 * the engine exists and cleared after it is gone.
 */
#include "engine/app/app_systems.h"

#include "engine/ui/screen.h"

namespace lb {
namespace {

EngineConfig ConfigFor(const AppSystemsOptions& options) {
  EngineConfig config;
  config.seed = options.seed;
  config.headless = options.headless;
  if (options.start_time) config.start_time = *options.start_time;
  return config;
}

}  // namespace

AppSystems::AppSystems(render::Renderer& renderer, SettingsStore& store,
                       const AppSystemsOptions& options)
    : renderer_(renderer),
      store_(store),
      audio_(options.audio_device ? AudioSystem::CreateWithDevice()
                                  : AudioSystem::CreateHeadless()),
      render_(renderer) {
  SettingsStore::SetCurrent(&store_);
  AudioSystem::SetCurrent(audio_.get());
  SetScreenSize(options.width, options.height);
  if (options.draw) ui_.SetRenderer(&renderer_);
  // A pixel that gives no ray picks nothing.
  input_.routing().pick_collider = [this](Vec2 pixel) -> GameObject* {
    const std::optional<render::Ray> ray = render_.ScreenPointToRay(pixel);
    return ray ? physics_.Pick(ray->origin, ray->direction) : nullptr;
  };
  engine_ = std::make_unique<Engine>(ConfigFor(options));
  engine_->AddSystem(&physics_);
  engine_->AddSystem(&input_);
  if (options.draw) engine_->AddSystem(&render_);
  engine_->AddSystem(&ui_);
  engine_->AddSystem(&audio_system_);
}

AppSystems::~AppSystems() {
  // Members are destroyed only after this body, too late for the two clears below, hence the
  // explicit reset.
  engine_.reset();
  AudioSystem::SetCurrent(nullptr);
  SettingsStore::SetCurrent(nullptr);
}

void AppSystems::SetScreenSize(int width, int height) {
  render_.SetViewport(width, height);
  ui::Screen::SetSize(width, height);
}

}  // namespace lb
