/*
 * Links clocks into a chain: a new one becomes current and remembers its predecessor, which takes
 * over again when the current one is destroyed.
 */
#include "engine/time/clock.h"

#include <cassert>

namespace lb {
namespace {
Clock* g_current_clock = nullptr;
}

Clock::Clock() : previous_(g_current_clock), start_time_(LocalDateTime::SystemNow()) {
  g_current_clock = this;
}

Clock::~Clock() {
  if (g_current_clock == this) g_current_clock = previous_;
}

Clock& Clock::Current() {
  assert(g_current_clock != nullptr && "no Clock exists");
  return *g_current_clock;
}

bool Clock::HasCurrent() {
  return g_current_clock != nullptr;
}

}  // namespace lb
