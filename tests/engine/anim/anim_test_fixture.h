// Shared helpers for the animator tests: an engine to run frames in, a log capture and an event
// recorder component.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace lb::test {

// Collects warnings and errors logged while it exists.
class LogCapture {
 public:
  LogCapture() {
    id_ = log::AddSink([this](LogLevel level, std::string_view message) {
      if (level != LogLevel::kInfo) lines_.emplace_back(message);
    });
  }
  ~LogCapture() { log::RemoveSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(std::string_view part) const {
    int n = 0;
    for (const std::string& l : lines_) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  size_t size() const { return lines_.size(); }

 private:
  int id_ = 0;
  std::vector<std::string> lines_;
};

// Records every animation event its object's animator delivers, with the game time.
class EventRecorder : public Component, public AnimationEventReceiver {
 public:
  void OnAnimationEvent(std::string_view name) override { events.emplace_back(name); }
  int Count(std::string_view name) const {
    int n = 0;
    for (const std::string& e : events) n += e == name ? 1 : 0;
    return n;
  }
  std::vector<std::string> events;
};

class AnimatorTest : public ::testing::Test {
 protected:
  void Frames(int n, float step = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(step);
  }
  GameObject* Create(std::string name, GameObject* parent = nullptr) {
    return engine_.world().CreateObject(std::move(name), parent);
  }

  Engine engine_;
};

}  // namespace lb::test
