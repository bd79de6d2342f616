// Every system of the game around one engine, with the lane's content registered, for the
// whole-game benchmarks: physics, input, the render system over a renderer the benchmark gives
// (null or GL), the interface, audio without a device, and an in-memory settings store for a
// returning player (the first-game tutorial is a different flow, not what is measured).
//
// Rules: one rig at a time (it sets the current settings store and audio system and clears them
// when it goes). Everything is seeded by the options, so the same options play the same frames.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/assets/asset_loader.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_engine_system.h"
#include "engine/audio/audio_system.h"
#include "engine/graphics/render_system.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/settings/settings_store.h"
#include "engine/time/local_date_time.h"
#include "engine/ui/ui_system.h"

namespace lb::bench {

struct GameRigOptions {
  uint64_t seed = 7;
  int width = 1080;
  int height = 1920;
  // Whether the frame draws: the render system runs and the interface submits to the renderer.
  bool draw = true;
  bool headless = true;                     // as the engine is told
  std::optional<LocalDateTime> start_time;  // the engine's "now" (unset: the engine's default)
};

class GameRig {
 public:
  GameRig(render::Renderer& renderer, const GameRigOptions& options);
  ~GameRig();
  GameRig(const GameRig&) = delete;
  GameRig& operator=(const GameRig&) = delete;

  // Loads `scene` with the autoplay bot playing the human side.
  void StartAutoplay(const char* scene, float skill, uint64_t bot_seed);

  Engine& engine() { return *engine_; }
  InputSystem& input() { return input_; }

 private:
  render::Renderer& renderer_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<AudioSystem> audio_;
  RenderSystem render_;
  PhysicsSystem physics_;
  InputSystem input_;
  ui::UiSystem ui_{&input_};
  AudioEngineSystem audio_system_;
  Resources resources_;
  AssetLoader loader_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace lb::bench
