// Haptics in the browser: a pulse is a short vibration where the browser offers one (phones), and
// only traced where it does not.
//
// Rules: the vibration lasts longer the stronger the pulse (the browser's vibration has a length
// but no strength or frequency); a pulse of zero amplitude does not vibrate. Browsers vibrate only
// after the player has touched the page, and ignore earlier pulses.
#pragma once

#include "engine/platform/haptics.h"

namespace lb::web {

class WebHaptics : public Haptics {
 public:
  static constexpr int kShortestPulseMs = 15;
  static constexpr int kLongestPulseMs = 60;

  // The vibration's length for a pulse's amplitude in [0, 1]; 0 for none.
  static int PulseMilliseconds(float amplitude);

 protected:
  void DoPulse(float amplitude, float frequency) override;
};

}  // namespace lb::web
