// The whole game around one engine, with its content registered, for the whole-game benchmarks:
// the program's systems (AppSystems) over a renderer the benchmark gives (null or GL), with silent
// audio and an in-memory settings store for a returning player (the first-game tutorial is a
// different flow, not what is measured).
//
// Rules: one rig at a time (its systems make the settings store and the audio system current and
// clear them when they go). Everything is seeded by the options, so the same options play the
// same frames.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/app/app_systems.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/settings/settings_store.h"

namespace lb::bench {

// `draw`: the render system runs and the interface submits to the renderer; `headless`: as the
// engine is told.
using GameRigOptions = AppSystemsOptions;

class GameRig {
 public:
  GameRig(render::Renderer& renderer, const GameRigOptions& options);
  GameRig(const GameRig&) = delete;
  GameRig& operator=(const GameRig&) = delete;

  // Loads `scene` with the autoplay bot playing the human side.
  void StartAutoplay(const char* scene, float skill, uint64_t bot_seed);

  Engine& engine() { return systems_.engine(); }
  InputSystem& input() { return systems_.input(); }

 private:
  std::unique_ptr<SettingsStore> store_;
  AppSystems systems_;
};

}  // namespace lb::bench
