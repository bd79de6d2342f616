// A lane scene running headless, with every system the game uses (physics, input, null rendering,
// silent audio, an in-memory settings store), for tests of lane play.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_engine_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/trace.h"
#include "engine/graphics/render_system.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/settings/settings_store.h"

namespace lb::test {

class LaneFixture : public ::testing::Test {
 protected:
  // `scene`: "GamePlaySF" or "GamePlayMO". Prefs are set before the scene loads.
  explicit LaneFixture(std::vector<std::pair<std::string, int>> prefs = {{"IsTutorialPlayed", 1}});
  ~LaneFixture() override;

  void LoadScene(const std::string& scene = "GamePlaySF");
  void Frames(int n);
  void Seconds(float s);
  // Runs frames until `done` is true or `max_seconds` passed; returns whether it became true.
  bool RunUntil(const std::function<bool()>& done, float max_seconds);
  // Trace lines whose "ev" is `ev`.
  std::vector<Json> Events(const std::string& ev) const;

  static constexpr float kStep = 1.0f / 60.0f;

  std::vector<std::string> trace_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<AudioSystem> audio_;
  render::NullRenderer renderer_;
  RenderSystem render_{renderer_};
  PhysicsSystem physics_;
  InputSystem input_;
  AudioEngineSystem audio_system_;
  Resources resources_;
  AssetLoader loader_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace lb::test
