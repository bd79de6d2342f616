/*
 * Synthesises sounds sample by sample and mixes them in stereo. Noise, Biquad and AttackDecay hold
 * state that moves on one sample per call, and Modal sums decaying sines into a mono sound. Mono
 * sounds then go into a StereoTrack, which holds the whole mix as floats, or are described to a
 * LoopScore, which only records placements until Render makes and mixes them. Both take their
 * gains from PanGains and EchoTaps, so the two ways of mixing agree.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace lb::sounds {
namespace detail {

const float* SineTable() {
  static const auto table = [] {
    // The extra entry closes the period, so Sine can read index + 1 at its last index, 4095,
    // without wrapping.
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
  // Rounds to the nearest frame, so 0.005 s gives 240; a negative length gives 0 rather than a
  // huge unsigned count.
  return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kRate));
}

double MidiHz(double note) {
  // Twelve notes double the frequency: note 81 gives 440 * 2 = 880 Hz. Fractional notes fall in
  // between.
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Noise::Next() {
  // These shifts never turn a non-zero state into zero, but zero would stay zero for good, which
  // is why the constructor replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly: 0 maps to -1 and the largest value to just under 1.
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
  // Every coefficient is divided by a0 here, so Process needs no division per sample.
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
  // The output depends on the last two inputs and outputs, so one filter object must serve one
  // signal, fed in order. The history stays in double to keep rounding out of the feedback.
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
  // The rise starts at exactly 0 and the first decay sample is the full 1. With no attack frames
  // this branch is skipped and the sound starts at its peak.
  if (frame_ < attack_frames_) {
    return static_cast<float>(frame_++) / static_cast<float>(attack_frames_);
  }
  const double level = level_;
  level_ *= factor_;
  return static_cast<float>(level);
}

void FadeEnd(Mono& sound, double seconds) {
  // At least one frame is faded, so a non-empty sound ends on zero even when `seconds` is 0. With
  // n = 4 the gains, counted from the end, are 0, 0.25, 0.5 and 0.75.
  const std::size_t n = std::min(sound.size(), std::max<std::size_t>(1, FramesFor(seconds)));
  for (std::size_t i = 0; i < n; ++i) {
    sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
  }
}

void NormalisePeak(Mono& sound, float peak) {
  float largest = 0.0f;
  for (float s : sound) largest = std::max(largest, std::abs(s));
  // A silent or empty sound has no peak, and scaling it would divide by zero.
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
    // The phasor starts at angle zero, so its sine part `im` begins at 0 and the partial enters
    // without a jump.
    double re = 1.0;
    double im = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
      out[i] += p.amp * env.Next() * static_cast<float>(im);
      // Held in a temporary because the next line still needs the old `re`.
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

void StereoTrack::Echo(const EchoTaps& echo) {
  const std::size_t n = frames();
  const std::size_t d = FramesFor(echo.delay);
  if (n == 0 || d == 0) return;
  // Taps read from this copy, so each repeats the original sound and not the echoes already mixed
  // in.
  const std::vector<float> dry = samples_;
  for (int tap = 1; tap <= echo.taps; ++tap) {
    const std::size_t shift = d * static_cast<std::size_t>(tap);
    const auto [gain_left, gain_right] = echo.Gains(tap);
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t from;
      if (i >= shift) {
        from = i - shift;
      } else if (wrap_) {
        // Reducing the shift first keeps the unsigned sum from going below zero: with n = 10,
        // shift = 13 and i = 2 it reads frame (2 + 10 - 3) % 10 = 9.
        from = (i + n - shift % n) % n;
      } else {
        continue;
      }
      samples_[i * 2] += dry[from * 2] * gain_left;
      samples_[i * 2 + 1] += dry[from * 2 + 1] * gain_right;
    }
  }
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
  // One scale for both channels keeps the stereo balance.
  const float scale = peak / largest;
  for (float& s : samples_) s *= scale;
}

std::pair<float, float> StereoTrack::PanGains(float gain, float pan) {
  // Pan -1 to 1 becomes an angle from 0 to 90 degrees. The factor of root 2 makes the centre give
  // `gain` on both sides, while a full pan gives about 1.414 times `gain` on one side and none on
  // the other.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4;
  return {gain * static_cast<float>(std::cos(angle)) * 1.41421356f,
          gain * static_cast<float>(std::sin(angle)) * 1.41421356f};
}

void StereoTrack::AddAt(const Mono& sound, std::size_t start, float left, float right) {
  const std::size_t n = frames();
  // Add has already returned for an empty track, so n is not zero here.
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

LoopScore::LoopScore(double seconds) : frames_(FramesFor(seconds)) {}

std::size_t LoopScore::AddSound(Sound sound) {
  sounds_.push_back(std::move(sound));
  return sounds_.size() - 1;
}

void LoopScore::Add(Sound sound, double at, float gain, float pan) {
  const auto [left, right] = StereoTrack::PanGains(gain, pan);
  placements_.push_back({AddSound(std::move(sound)), FramesFor(std::max(0.0, at)), left, right});
}

void LoopScore::AddEchoed(Sound sound, double at, float gain, float pan, const EchoTaps& echo) {
  const auto [left, right] = StereoTrack::PanGains(gain, pan);
  const std::size_t id = AddSound(std::move(sound));
  const std::size_t start = FramesFor(std::max(0.0, at));
  const std::size_t delay = FramesFor(echo.delay);
  placements_.push_back({id, start, left, right});
  // The repeats share the sound's id, so Render can reuse the samples it made for the first
  // placement. A zero delay adds no repeats, as in StereoTrack::Echo.
  for (int tap = 1; tap <= echo.taps && delay > 0; ++tap) {
    const auto [tap_left, tap_right] = echo.Gains(tap);
    placements_.push_back(
        {id, start + delay * static_cast<std::size_t>(tap), left * tap_left, right * tap_right});
  }
}

std::vector<int16_t> LoopScore::Render(float gain) const {
  const std::size_t n = frames_;
  std::vector<int16_t> out(n * 2, 0);
  if (n == 0) return out;
  // Placements in time order (each starting frame wrapped into the loop); a sound is made at its
  // first placement and let go after its last.
  std::vector<std::size_t> order(placements_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto start_of = [&](std::size_t i) { return placements_[i].start % n; };
  // A stable sort keeps placements with equal starts in the order they were added, so the float
  // sums are the same on every run.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return start_of(a) < start_of(b); });
  std::vector<std::size_t> last_use(sounds_.size(), 0);
  // Later positions overwrite earlier ones, leaving the last place each sound is needed.
  for (std::size_t k = 0; k < order.size(); ++k) last_use[placements_[order[k]].sound] = k;

  std::vector<Mono> made(sounds_.size());
  // Frames from `origin` on that may still take more sound, as floats; those before `written`
  // are out already and dropped now and then (not at every write, which would move the rest).
  std::vector<float> ringing;
  std::size_t origin = 0;
  std::size_t written = 0;
  std::vector<float> wrapped;  // what rings on past the end, from frame 0
  // Turns the frames before `frame` into 16-bit samples; a frame that no sound has reached reads
  // as silence.
  const auto write_up_to = [&](std::size_t frame) {
    const std::size_t end = std::min(frame, n);
    for (; written < end; ++written) {
      const std::size_t at = (written - origin) * 2;
      const float l = at < ringing.size() ? ringing[at] : 0.0f;
      const float r = at + 1 < ringing.size() ? ringing[at + 1] : 0.0f;
      out[written * 2] = ToPcm16(l * gain);
      out[written * 2 + 1] = ToPcm16(r * gain);
    }
    const std::size_t done = std::min((written - origin) * 2, ringing.size());
    // The limit is one second of stereo floats. `origin` must move by the frames erased, or later
    // sounds would land in the wrong place.
    if (done > static_cast<std::size_t>(kRate) * 2) {
      ringing.erase(ringing.begin(), ringing.begin() + static_cast<std::ptrdiff_t>(done));
      origin += done / 2;
    }
  };
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Placement& p = placements_[order[k]];
    const std::size_t start = p.start % n;
    write_up_to(start);  // nothing laid from here on reaches back before it
    Mono& sound = made[p.sound];
    if (sound.empty()) sound = sounds_[p.sound]();
    for (std::size_t i = 0; i < sound.size(); ++i) {
      const std::size_t frame = start + i;
      // With n = 100, a sound starting at 90 has its sample 15 at frame 105, which goes to frame 5
      // of `wrapped`. It cannot go into `ringing`, whose early frames may already be written.
      std::vector<float>& into = frame < n ? ringing : wrapped;
      const std::size_t at = frame < n ? (frame - origin) * 2 : ((frame - n) % n) * 2;
      if (into.size() < at + 2) into.resize(at + 2, 0.0f);
      into[at] += sound[i] * p.left;
      into[at + 1] += sound[i] * p.right;
    }
    // Swapping with an empty vector frees the memory, which clear() would keep.
    if (last_use[p.sound] == k) Mono().swap(sound);
  }
  write_up_to(n);
  for (std::size_t i = 0; i < wrapped.size() && i < out.size(); ++i)
    out[i] = ToPcm16(FromPcm16(out[i]) + wrapped[i] * gain);
  return out;
}

}  // namespace lb::sounds
