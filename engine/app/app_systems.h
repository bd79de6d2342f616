// AppSystems: every engine system a game runs, put together around one Engine over a renderer the
// caller gives. The program, the whole-game benchmarks and the lane tests all start from it, so
// they run the same systems wired the same way.
//
// What it holds and does:
// - physics; input, whose collider picking casts the render system's camera ray into the physics
//   world; the render system (when drawing); the interface system, routing the pointer and drawing
//   into the renderer (when drawing); the audio engine system over an audio system of its own
//   (silent, or the sound device), made current; the resource folders and the asset loader; the
//   given settings store, made current; the interface's screen size.
// - Systems are added in the engine's order: physics, input, render, interface, audio.
// Rules:
// - One at a time (it makes the settings store and the audio system current, and clears both when
//   it goes). The renderer and the settings store must outlive it.
// - The engine goes first when it is destroyed, so every object of the world is torn down while
//   the systems, the audio and the settings are all still there.
// - What differs between callers stays with them: the window and its events, fonts, platform
//   services, the content registered, the scene loaded.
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

namespace lb {

struct AppSystemsOptions {
  uint64_t seed = 1;
  int width = 1080;  // the screen in pixels
  int height = 1920;
  // Whether frames draw: the render system runs and the interface draws into the renderer.
  bool draw = true;
  bool headless = true;                     // as the engine is told
  std::optional<LocalDateTime> start_time;  // the engine's "now" (unset: the engine's default)
  bool audio_device = false;                // sound through the device (else silent)
};

class AppSystems {
 public:
  AppSystems(render::Renderer& renderer, SettingsStore& store, const AppSystemsOptions& options);
  ~AppSystems();
  AppSystems(const AppSystems&) = delete;
  AppSystems& operator=(const AppSystems&) = delete;

  Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  render::Renderer& renderer() { return renderer_; }
  InputSystem& input() { return input_; }
  RenderSystem& render() { return render_; }
  PhysicsSystem& physics() { return physics_; }
  ui::UiSystem& ui() { return ui_; }
  AudioSystem& audio() { return *audio_; }
  Resources& resources() { return resources_; }
  AssetLoader& loader() { return loader_; }
  SettingsStore& store() { return store_; }

  // A new screen size (the window was resized): the camera's viewport and the interface's screen.
  void SetScreenSize(int width, int height);

 private:
  render::Renderer& renderer_;
  SettingsStore& store_;
  std::unique_ptr<AudioSystem> audio_;
  Resources resources_;
  AssetLoader loader_;
  PhysicsSystem physics_;
  InputSystem input_;
  RenderSystem render_;
  ui::UiSystem ui_{&input_};
  AudioEngineSystem audio_system_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace lb
