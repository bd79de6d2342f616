// The building blocks of the game's synthesised sounds: a table sine, seeded noise, biquad
// filters, envelopes and a stereo track to mix notes into.
//
// Everything is deterministic: noise comes from a seeded generator of our own and the sine from a
// fixed table, so the same code gives the same samples on every run. Rates are 48 kHz. A track made
// with `wrap` is a loop: whatever is added past its end continues at its start, so a loop has no
// seam.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace lb::sounds {

inline constexpr int kRate = kAudioSampleRate;
inline constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

std::size_t FramesFor(double seconds);
// sin(2 pi x) for any x, from a table with linear interpolation (error below 1e-6).
namespace detail {
inline constexpr int kSineTableSize = 4096;
const float* SineTable();  // kSineTableSize + 1 entries
}  // namespace detail
inline float Sine(double cycles) {
  const double at = (cycles - std::floor(cycles)) * detail::kSineTableSize;
  const int index = std::min(static_cast<int>(at), detail::kSineTableSize - 1);
  const float frac = static_cast<float>(at - index);
  const float* table = detail::SineTable();
  return table[index] + (table[index + 1] - table[index]) * frac;
}
// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiHz(double note);

// White noise in [-1, 1] from a seeded xorshift generator.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
  float Next();
  // A float in [lo, hi].
  float Range(float lo, float hi);

 private:
  std::uint32_t state_;
};

// A second-order filter (the usual audio cookbook forms).
class Biquad {
 public:
  static Biquad Lowpass(double hz, double q);
  static Biquad Highpass(double hz, double q);
  static Biquad Bandpass(double hz, double q);  // 0 dB at the centre
  float Process(float x);

 private:
  Biquad(double b0, double b1, double b2, double a1, double a2);
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A linear rise over `attack` seconds, then exponential decay with time constant `tau`, one sample
// at a time (a multiply a sample instead of an exp).
class AttackDecay {
 public:
  AttackDecay(double attack, double tau);
  // The level at the current sample; then moves on one sample.
  float Next();

 private:
  std::size_t attack_frames_;
  std::size_t frame_ = 0;
  double level_ = 1.0;
  double factor_;
};
// Fades the last `seconds` of a sound to silence (linear), so every sound ends at zero.
void FadeEnd(Mono& sound, double seconds = 0.005);
// Scales a sound so its largest magnitude is `peak`.
void NormalisePeak(Mono& sound, float peak);

// One sine component of a struck or plucked sound.
struct Partial {
  double ratio;  // of the fundamental
  float amp;
  double tau;  // decay time constant, seconds
};
// A sum of exponentially decaying sines (a struck bar, a knock, a bell).
Mono Modal(double hz, std::span<const Partial> partials, double seconds, double attack = 0.001);

// Echoes of one sound: `taps` repeats, `delay` seconds apart, each `feedback` times the last, the
// first at `wet`; odd repeats lean right and even ones left, for a little width.
struct EchoTaps {
  double delay;
  float wet;
  float feedback;
  int taps;

  // Repeat `tap` (1 ..): its gain on the left and on the right.
  std::pair<float, float> Gains(int tap) const {
    const float gain = wet * std::pow(feedback, static_cast<float>(tap - 1));
    return {gain * (tap % 2 == 1 ? 0.6f : 1.0f), gain * (tap % 2 == 1 ? 1.0f : 0.6f)};
  }
};

// A stereo mix buffer.
class StereoTrack {
 public:
  StereoTrack(double seconds, bool wrap);

  // Adds `sound` starting `at` seconds in, times `gain`, panned (-1 left, 0 centre, 1 right;
  // equal-power). Samples past the end wrap round on a looping track and are dropped otherwise.
  void Add(const Mono& sound, double at, float gain, float pan = 0.0f);
  // Adds echoes of the track to itself.
  void Echo(const EchoTaps& echo);
  // Fades the last `seconds` to silence, so a one-shot never stops on a sample far from zero.
  void FadeOut(double seconds);
  void NormalisePeak(float peak);

  std::size_t frames() const { return samples_.size() / 2; }
  const std::vector<float>& samples() const { return samples_; }
  // The track as 16-bit samples (clamped to [-1, 1]).
  std::vector<int16_t> ToPcm16() const;

  // The left and right gains of `gain` panned to `pan` (equal power).
  static std::pair<float, float> PanGains(float gain, float pan);

 private:
  // Adds `sound` from frame `start` with the given channel gains.
  void AddAt(const Mono& sound, std::size_t start, float left, float right);

  bool wrap_;
  std::vector<float> samples_;  // interleaved left, right
};

// A loop laid out as sounds at times and made straight into 16-bit samples, a few seconds at a
// time: each sound is made when the first place it is laid at is reached and let go after the
// last, and what is behind every sound still ringing is final and written out. So making a long
// loop holds its 16-bit samples and only a few seconds of float ones, where a StereoTrack of it
// would hold all of it as floats (and a copy to normalise).
//
// Rules: a placement sounds as StereoTrack::Add lays it (the same panning, and wrapping round the
// loop), and one with echoes as a track of its part would after StereoTrack::Echo; the level is a
// fixed gain rather than normalised, since the whole loop is never held to find its peak. What
// wraps round to the start is added to the start's samples at the end (at 16 bits; half a step of
// rounding more).
class LoopScore {
 public:
  using Sound = std::function<Mono()>;

  explicit LoopScore(double seconds);

  void Add(Sound sound, double at, float gain, float pan = 0.0f);
  void AddEchoed(Sound sound, double at, float gain, float pan, const EchoTaps& echo);

  std::size_t frames() const { return frames_; }
  // Interleaved stereo samples, each the sum of what sounds there times `gain`.
  std::vector<int16_t> Render(float gain) const;

 private:
  struct Placement {
    std::size_t sound;
    std::size_t start;  // frame, before wrapping
    float left, right;
  };
  std::size_t AddSound(Sound sound);

  std::size_t frames_;
  std::vector<Sound> sounds_;
  std::vector<Placement> placements_;
};

}  // namespace lb::sounds
