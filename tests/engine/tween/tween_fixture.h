// A manager stepped at the game's default frame step, a recorder for callback order, and a float
// that tweens write into.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace lb::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  // Runs `n` frames; returns the 1-based frame (counted from the start of the test) on which
  // `done` first became true during them, or 0.
  template <class Done>
  int RunUntil(int n, Done done) {
    for (int i = 0; i < n; ++i) {
      tweens.Update(kFrame);
      ++frame;
      if (done()) return frame;
    }
    return 0;
  }
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      tweens.Update(kFrame);
      ++frame;
    }
  }
  TweenHandle FloatTo(float end, float duration) {
    return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end,
                            duration);
  }
  // Records every callback of `h` into `events` with `tag` as a prefix.
  void Record(TweenHandle h, const std::string& tag = "") {
    h.OnStart([this, tag] { events.push_back(tag + "start"); })
        .OnUpdate([this, tag] { events.push_back(tag + "update"); })
        .OnStepComplete([this, tag] { events.push_back(tag + "step"); })
        .OnComplete([this, tag] { events.push_back(tag + "complete"); })
        .OnKill([this, tag] { events.push_back(tag + "kill"); });
  }
  std::vector<std::string> Last(size_t n) const {
    return {events.end() - static_cast<long>(std::min(n, events.size())), events.end()};
  }

  TweenManager tweens;
  float value = 0.0f;
  int frame = 0;
  std::vector<std::string> events;
};

}  // namespace lb::test
