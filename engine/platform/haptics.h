// Haptic feedback: one short pulse with an amplitude and a frequency, each on a scale from 0 to 1
// (values outside are clamped). Callers check the player's vibration setting first; an
// implementation with no device to drive does nothing. Every pulse is traced as
// {"ev":"haptic","amplitude":...,"frequency":...} whichever implementation serves it. Reached
// through Services::Haptic().
#pragma once

namespace lb {

class Haptics {
 public:
  virtual ~Haptics();  // stops being current (Services)

  // Clamps both values to [0, 1] (a NaN counts as 0), traces the pulse and plays it.
  void Pulse(float amplitude, float frequency);

 protected:
  // The implementation's part of Pulse, with values already in [0, 1].
  virtual void DoPulse(float amplitude, float frequency) = 0;
};

}  // namespace lb
