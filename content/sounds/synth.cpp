#include "content/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace lb::sounds {
namespace detail {

const float* SineTable() {
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) {
      t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSineTableSize));
    }
    return t;
  }();
  return table.data();
}

}  // namespace detail

std::size_t FramesFor(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kRate));
}

double MidiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float Noise::Range(float lo, float hi) {
  return lo + (hi - lo) * (Next() * 0.5f + 0.5f);
}

Biquad::Biquad(double b0, double b1, double b2, double a1, double a2)
    : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

Biquad Biquad::Lowpass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  return Biquad((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
}

Biquad Biquad::Highpass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  return Biquad((1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
}

Biquad Biquad::Bandpass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate;
  const double alpha = std::sin(w) / (2 * q);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  return Biquad(alpha / a0, 0, -alpha / a0, -2 * c / a0, (1 - alpha) / a0);
}

float Biquad::Process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

AttackDecay::AttackDecay(double attack, double tau)
    : attack_frames_(FramesFor(attack)), factor_(std::exp(-1.0 / (std::max(tau, 1e-6) * kRate))) {}

float AttackDecay::Next() {
  if (frame_ < attack_frames_) {
    return static_cast<float>(frame_++) / static_cast<float>(attack_frames_);
  }
  const double level = level_;
  level_ *= factor_;
  return static_cast<float>(level);
}

void FadeEnd(Mono& sound, double seconds) {
  const std::size_t n = std::min(sound.size(), std::max<std::size_t>(1, FramesFor(seconds)));
  for (std::size_t i = 0; i < n; ++i) {
    sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
  }
}

void NormalisePeak(Mono& sound, float peak) {
  float largest = 0.0f;
  for (float s : sound) largest = std::max(largest, std::abs(s));
  if (largest <= 0.0f) return;
  const float scale = peak / largest;
  for (float& s : sound) s *= scale;
}

Mono Modal(double hz, std::span<const Partial> partials, double seconds, double attack) {
  Mono out(FramesFor(seconds), 0.0f);
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    if (f >= kRate * 0.45) continue;  // keep clear of aliasing
    // Stop once the partial has decayed below -100 dB.
    const std::size_t frames = std::min(out.size(), FramesFor(p.tau * 11.5 + attack));
    AttackDecay env(attack, p.tau);
    // A rotating phasor: one complex multiply a sample instead of a sine.
    const double step_cos = std::cos(2 * kPi * f / kRate);
    const double step_sin = std::sin(2 * kPi * f / kRate);
    double re = 1.0;
    double im = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
      out[i] += p.amp * env.Next() * static_cast<float>(im);
      const double next_re = re * step_cos - im * step_sin;
      im = re * step_sin + im * step_cos;
      re = next_re;
    }
  }
  FadeEnd(out);
  return out;
}

StereoTrack::StereoTrack(double seconds, bool wrap)
    : wrap_(wrap), samples_(FramesFor(seconds) * 2, 0.0f) {}

void StereoTrack::Add(const Mono& sound, double at, float gain, float pan) {
  if (frames() == 0) return;
  const auto [left, right] = PanGains(gain, pan);
  AddAt(sound, FramesFor(std::max(0.0, at)), left, right);
}

void StereoTrack::Echo(double delay, float wet, float feedback, int taps) {
  const std::size_t n = frames();
  const std::size_t d = FramesFor(delay);
  if (n == 0 || d == 0) return;
  const std::vector<float> dry = samples_;
  float gain = wet;
  for (int tap = 1; tap <= taps; ++tap, gain *= feedback) {
    const std::size_t shift = d * static_cast<std::size_t>(tap);
    // Odd repeats lean right, even ones left, for a little width.
    const float lean_left = tap % 2 == 1 ? 0.6f : 1.0f;
    const float lean_right = tap % 2 == 1 ? 1.0f : 0.6f;
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t from;
      if (i >= shift) {
        from = i - shift;
      } else if (wrap_) {
        from = (i + n - shift % n) % n;
      } else {
        continue;
      }
      samples_[i * 2] += dry[from * 2] * gain * lean_left;
      samples_[i * 2 + 1] += dry[from * 2 + 1] * gain * lean_right;
    }
  }
}

void StereoTrack::Mix(const StereoTrack& other, float gain) {
  const std::size_t n = std::min(samples_.size(), other.samples_.size());
  for (std::size_t i = 0; i < n; ++i) samples_[i] += other.samples_[i] * gain;
}

void StereoTrack::FadeOut(double seconds) {
  const std::size_t n = std::min(frames(), std::max<std::size_t>(1, FramesFor(seconds)));
  for (std::size_t i = 0; i < n; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(n);
    const std::size_t frame = frames() - 1 - i;
    samples_[frame * 2] *= gain;
    samples_[frame * 2 + 1] *= gain;
  }
}

void StereoTrack::NormalisePeak(float peak) {
  float largest = 0.0f;
  for (float s : samples_) largest = std::max(largest, std::abs(s));
  if (largest <= 0.0f) return;
  const float scale = peak / largest;
  for (float& s : samples_) s *= scale;
}

void StereoTrack::AddEchoed(const Mono& sound, double at, float gain, float pan,
                            const EchoTaps& echo) {
  const std::size_t n = frames();
  if (n == 0) return;
  const auto [left, right] = PanGains(gain, pan);
  const std::size_t start = FramesFor(std::max(0.0, at));
  const std::size_t delay = FramesFor(echo.delay);
  AddAt(sound, start, left, right);
  float tap_gain = echo.wet;
  for (int tap = 1; tap <= echo.taps && delay > 0; ++tap, tap_gain *= echo.feedback) {
    // Odd repeats lean right, even ones left, for a little width.
    const float lean_left = tap % 2 == 1 ? 0.6f : 1.0f;
    const float lean_right = tap % 2 == 1 ? 1.0f : 0.6f;
    AddAt(sound, start + delay * static_cast<std::size_t>(tap), left * tap_gain * lean_left,
          right * tap_gain * lean_right);
  }
}

std::pair<float, float> StereoTrack::PanGains(float gain, float pan) {
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4;
  return {gain * static_cast<float>(std::cos(angle)) * 1.41421356f,
          gain * static_cast<float>(std::sin(angle)) * 1.41421356f};
}

void StereoTrack::AddAt(const Mono& sound, std::size_t start, float left, float right) {
  const std::size_t n = frames();
  if (wrap_) start %= n;
  for (std::size_t i = 0; i < sound.size(); ++i) {
    std::size_t frame = start + i;
    if (frame >= n) {
      if (!wrap_) break;
      frame %= n;
    }
    samples_[frame * 2] += sound[i] * left;
    samples_[frame * 2 + 1] += sound[i] * right;
  }
}

std::vector<int16_t> StereoTrack::ToPcm16() const {
  return lb::ToPcm16(samples_);
}

}  // namespace lb::sounds
