// Haptics for tests: records every pulse (after Haptics::Pulse clamped it) and plays nothing.
#pragma once

#include <vector>

#include "engine/platform/haptics.h"

namespace lb {

class FakeHaptics : public Haptics {
 public:
  struct Recorded {
    float amplitude;
    float frequency;
  };

  std::vector<Recorded> pulses;

 protected:
  void DoPulse(float amplitude, float frequency) override {
    pulses.push_back({amplitude, frequency});
  }
};

}  // namespace lb
