// Haptics on the desktop: a pulse rumbles the first connected game controller, if there is one.
//
// Rules: the controller subsystem is started and a controller opened on the first pulse, not
// before, and a controller that was unplugged is replaced by the next one found. No controller
// (or no rumble motors) means the pulse is only traced. Amplitude sets the strength; frequency
// moves the weight from the low-frequency motor (0) to the high-frequency one (1), both running
// at full strength in the middle.
#pragma once

#include <cstdint>

#include "engine/platform/haptics.h"

struct _SDL_GameController;

namespace lb {

class DesktopHaptics : public Haptics {
 public:
  static constexpr uint32_t kPulseMilliseconds = 60;

  struct MotorStrengths {
    uint16_t low_frequency;
    uint16_t high_frequency;
  };
  // The motor strengths for a pulse (values in [0, 1]).
  static MotorStrengths MotorsFor(float amplitude, float frequency);

  DesktopHaptics() = default;
  ~DesktopHaptics() override;
  DesktopHaptics(const DesktopHaptics&) = delete;
  DesktopHaptics& operator=(const DesktopHaptics&) = delete;

 protected:
  void DoPulse(float amplitude, float frequency) override;

 private:
  // The controller to rumble, opening one if needed; null when there is none.
  _SDL_GameController* Controller();

  bool subsystem_started_ = false;
  bool subsystem_failed_ = false;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace lb
