// The game running headless on the program's systems (AppSystems: physics, input, rendering into
// the null renderer, the interface, silent audio) over an in-memory settings store, with the game's
// content registered and the trace captured, for tests of lane play and of the menus around it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app_systems.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/settings/settings_store.h"
#include "tests/support/trace_capture.h"

namespace lb::test {

class LaneFixture : public ::testing::Test {
 protected:
  // Prefs are set before any scene loads.
  explicit LaneFixture(std::vector<std::pair<std::string, int>> prefs = {{"IsTutorialPlayed", 1}});

  // `scene`: "Intro", "Home", "GamePlaySF" or "GamePlayMO".
  void LoadScene(const std::string& scene = "GamePlaySF");
  // A press and release at the centre of the widget at `path`, then one frame; fails the test
  // when nothing clickable is there.
  void Click(const std::string& path);
  // The device back key, then one frame.
  void PressBack();
  // Registers the game's typefaces with the interface, so text measures (and sizes what fits it).
  static void UseGameFonts();
  void Frames(int n);
  void Seconds(float s);
  // Runs frames until `done` is true or `max_seconds` passed; returns whether it became true.
  bool RunUntil(const std::function<bool()>& done, float max_seconds);
  // Trace lines whose "ev" is `ev`.
  std::vector<Json> Events(const std::string& ev) const;

  static constexpr float kStep = 1.0f / 60.0f;

  // In the order they are made (and the reverse of the order they go).
  TraceCapture trace_capture_;
  std::vector<std::string>& trace_ = trace_capture_.lines();
  std::unique_ptr<SettingsStore> store_ = SettingsStore::OpenInMemory();
  render::NullRenderer renderer_;
  AppSystems systems_{renderer_, *store_, {.seed = 7}};
  Engine* const engine_ = &systems_.engine();
  InputSystem& input_ = systems_.input();
  AssetLoader& loader_ = systems_.loader();
};

}  // namespace lb::test
