/*
 * Brings both values of a pulse into range, traces them, then hands them to the implementation's
 * DoPulse.
 */
#include "engine/platform/haptics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/trace.h"
#include "engine/platform/services.h"

namespace lb {
namespace {

float Unit(float value) {
  // NaN is tested first because std::clamp would pass it through: its comparisons are both false.
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

Haptics::~Haptics() {
  Services::Forget(this);
}

void Haptics::Pulse(float amplitude, float frequency) {
  amplitude = Unit(amplitude);
  frequency = Unit(frequency);
  Trace::Emit("haptic", Json{{"amplitude", amplitude}, {"frequency", frequency}});
  DoPulse(amplitude, frequency);
}

}  // namespace lb
