// A small world for the sound manager's tests: an engine with a headless audio system advanced by
// AudioEngineSystem, an in-memory settings store, fake haptics, an asset loader, and the trace and
// the error log captured. Clips are short constant tones so their ends fall on known frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_engine_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/fake_haptics.h"
#include "engine/platform/services.h"
#include "engine/runtime/engine.h"
#include "engine/settings/settings_store.h"
#include "game/audio/sound_manager.h"
#include "tests/engine/audio/audio_test_clips.h"

namespace lb::audio::test {

inline constexpr float kFrame = 1.0f / 60.0f;

using SoundInfo = SoundManager::SoundInfo;

inline SoundInfo Info(std::string id, double seconds, SoundType type = SoundType::SoundEffect,
                      bool start_looped = false, float volume = 1.0f) {
  return SoundInfo{id, lb::test::ConstantClip(seconds, 0.5f, id), type, start_looped, volume};
}

// Entries as a scene would set them on the manager: 0.5 s effects (a one-shot played before frame
// n + 1 ends in the audio pass of frame n + 30 and is cleaned up in the Update of frame n + 31),
// loops and the start-looped home music.
inline std::vector<SoundInfo> SceneInfos() {
  return {Info("Click", 0.5, SoundType::SoundEffect, false, 0.8f),
          Info("Pin", 0.5),
          Info("Time", 1.0),
          Info("Roll", 1.0),
          Info("HomeBg", 2.0, SoundType::Music, true, 0.5f),
          Info("Jingle", 1.0, SoundType::Music)};
}

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest()
      : audio_(AudioSystem::CreateHeadless()), store_(SettingsStore::OpenInMemory()) {
    AudioSystem::SetCurrent(audio_.get());
    engine_.AddSystem(&audio_engine_);
    SettingsStore::SetCurrent(store_.get());
    Services::SetHaptics(&haptics_);
    Trace::SetCapture(&trace_);
    log_sink_ = log::AddSink([this](LogLevel level, std::string_view message) {
      if (level == LogLevel::kError) errors_.emplace_back(message);
    });
  }
  ~SoundManagerTest() override {
    log::RemoveSink(log_sink_);
    Trace::SetCapture(nullptr);
    Services::SetHaptics(nullptr);
    SettingsStore::SetCurrent(nullptr);
    engine_.RemoveSystem(&audio_engine_);
  }

  // A manager on its own object, with `infos` set on the component. Its Start runs next frame.
  SoundManager* MakeManager(std::vector<SoundInfo> infos = SceneInfos(),
                            std::string name = "SoundManager") {
    GameObject* object = engine_.world().CreateObject(std::move(name));
    return object->AddComponent<SoundManager>(std::move(infos));
  }
  // A manager whose start-up has finished (the home music loops), with the trace cleared.
  SoundManager* StartedManager() {
    SoundManager* manager = MakeManager();
    Frames(4);
    trace_.clear();
    return manager;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(kFrame);
  }
  double Now() { return engine_.clock().sessionTime(); }

  // The captured trace events named `ev`, parsed.
  std::vector<Json> Events(std::string_view ev) const {
    std::vector<Json> out;
    for (const std::string& line : trace_) {
      Json event = Json::parse(line);
      if (event["ev"] == ev) out.push_back(std::move(event));
    }
    return out;
  }
  // The ids of the records in a list, in order.
  static std::vector<std::string> Ids(const std::vector<SoundManager::PlayingSound>& list) {
    std::vector<std::string> ids;
    for (const auto& record : list) ids.push_back(record.soundInfo.id);
    return ids;
  }

  Engine engine_;
  std::unique_ptr<AudioSystem> audio_;
  AudioEngineSystem audio_engine_;
  std::unique_ptr<SettingsStore> store_;
  FakeHaptics haptics_;
  AssetLoader loader_;
  std::vector<std::string> trace_;
  std::vector<std::string> errors_;
  int log_sink_ = 0;
};

}  // namespace lb::audio::test
