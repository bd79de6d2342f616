/*
 * Turns a pulse's strength into a vibration length and passes it to the browser.
 */
#include "engine/web/web_haptics.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace lb::web {
namespace {

// clang-format off
EM_JS(void, lb_vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

int WebHaptics::PulseMilliseconds(float amplitude) {
  // Negated so that NaN gives 0 too.
  if (!(amplitude > 0.0f)) return 0;
  // Amplitude 0.5 gives 15 + lround(22.5) = 38 ms.
  return kShortestPulseMs +
         static_cast<int>(std::lround(amplitude * (kLongestPulseMs - kShortestPulseMs)));
}

void WebHaptics::DoPulse(float amplitude, float /*frequency*/) {
  if (const int ms = PulseMilliseconds(amplitude); ms > 0) lb_vibrate(ms);
}

}  // namespace lb::web
