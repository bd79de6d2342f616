/*
 * Synthesises single notes and drum hits as mono sample buffers, by three routes: decaying
 * partials summed by Modal, oscillators computed sample by sample, and seeded noise run through a
 * filter. Sine counts its phase in whole cycles, not radians, so hz * t is a phase and adding 0.25
 * turns a sine into a cosine. The AttackDecay envelopes and the filters carry state from sample to
 * sample, so each must be stepped exactly once per output sample. Buffers built or altered here
 * are passed through FadeEnd last, so that a note ends without a click.
 */
#include "content/sounds/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lb::sounds {
namespace {

// An attack / release envelope for held notes: rises over `attack`, holds, and falls linearly
// over `release` at the end of `seconds`.
float Hold(double t, double seconds, double attack, double release) {
  if (t < 0 || t >= seconds) return 0.0f;
  float level = 1.0f;
  if (t < attack) level = static_cast<float>(t / attack);
  const double left = seconds - t;
  // Multiplying lets the release overlap the attack in a short note. With seconds 0.1, attack 0.02
  // and release 0.09, the fall begins at 0.01 s, and at 0.02 s the level is 0.08 / 0.09, about
  // 0.89, so it never reaches 1.
  if (left < release) level *= static_cast<float>(left / release);
  return level;
}

// Noise shaped by a filter and an attack / decay envelope.
Mono FilteredNoise(std::uint32_t seed, Biquad filter, double seconds, double attack, double tau) {
  // The filter arrives by value, so its running state belongs to this call and no hit colours the
  // next.
  Noise noise(seed);
  AttackDecay env(attack, tau);
  Mono out(FramesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = filter.Process(noise.Next()) * env.Next();
  FadeEnd(out);
  return out;
}

}  // namespace

Mono Pluck(double hz, double seconds, float brightness) {
  // Brightness scales only the four upper partials. At 0.1 the second one has a gain of 0.035
  // while the fundamental stays at 1, giving a dull note of nearly the same loudness.
  const float b = std::clamp(brightness, 0.0f, 1.0f);
  const std::array<Partial, 5> partials = {{
      {1.0, 1.0f, 0.45},
      {2.0, 0.35f * b, 0.16},
      {3.0, 0.22f * b, 0.08},
      {4.0, 0.12f * b, 0.05},
      {5.9, 0.06f * b, 0.025},  // a touch of mallet "tick"
  }};
  Mono out = Modal(hz, partials, seconds, 0.002);
  return out;
}

Mono KeysNote(double hz, double seconds) {
  Mono out(FramesFor(seconds));
  AttackDecay index_env(0.0, 0.25);
  AttackDecay amp_env(0.004, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double index = 1.2 * index_env.Next() + 0.2;
    // The tiny attack, about five samples at 48 kHz, is there to make the first sample zero; the
    // audible attack is the 4 ms of amp_env.
    const float env = amp_env.Next() * Hold(t, seconds, 0.0001, 0.04);
    // The modulator runs at the carrier's own pitch, so the overtones it creates are whole
    // multiples of hz. Dividing by 2 pi turns the index from radians into cycles; as it sinks
    // towards 0.2 the note mellows.
    out[i] = env * Sine(hz * t + index / (2 * kPi) * Sine(hz * t));
  }
  FadeEnd(out);
  return out;
}

Mono Brass(double hz, double seconds, float brightness, float vibrato) {
  // Keeps every harmonic below 0.4 of the sample rate, where it cannot fold back as a false pitch.
  // At 48 kHz the limit is 19200 Hz, so a 2400 Hz note gets 8 harmonics and low notes stop at 10.
  // hz must be above zero.
  const int harmonics = std::clamp(static_cast<int>(std::floor(kRate * 0.4 / hz)), 1, 10);
  Mono out(FramesFor(seconds));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Vibrato fades in after the first fifth of a second.
    const double vib = vibrato * std::min(1.0, std::max(0.0, (t - 0.18) / 0.25)) * Sine(5.5 * t);
    // The phase is accumulated because the pitch moves; multiplying the wobbling pitch by t would
    // make the swing grow the longer the note lasts.
    phase += hz * (1.0 + vib) / kRate;
    // The tone opens over 60 ms, from dull to `brightness`.
    const double open = std::min(1.0, t / 0.06);
    const double bright = 0.25 + (brightness - 0.25) * open;
    // sin(n x) by the Chebyshev recurrence from sin x and cos x.
    const double sin1 = Sine(phase);
    const double twice_cos = 2.0 * Sine(phase + 0.25);
    // The recurrence needs the two terms before the second harmonic: sin(0), which is 0, and
    // sin(x).
    double previous = 0.0;
    double current = sin1;
    double sample_sum = 0.0;
    double weight = 1.0;
    for (int n = 1; n <= harmonics; ++n) {
      // Harmonic n has the weight bright^(n-1) / n. The second starts at 0.125 when bright is 0.25
      // and reaches 0.425 when it has opened to 0.85.
      sample_sum += weight / n * current;
      const double next = twice_cos * current - previous;
      previous = current;
      current = next;
      weight *= bright;
    }
    const float sample = static_cast<float>(sample_sum);
    const float swell = 0.85f + 0.15f * static_cast<float>(std::min(1.0, t / 0.15));
    out[i] = 0.6f * sample * swell * Hold(t, seconds, 0.02, 0.09);
  }
  FadeEnd(out);
  return out;
}

Mono Bass(double hz, double seconds) {
  Mono out(FramesFor(seconds));
  AttackDecay amp_env(0.005, 0.5);
  AttackDecay second_env(0.005, 0.12);
  AttackDecay third_env(0.005, 0.06);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float env = amp_env.Next() * Hold(t, seconds, 0.0001, 0.03);
    const double p = hz * t;
    // The second and third harmonics have faster envelopes of their own, so the note starts with
    // some bite and settles to a nearly pure sine.
    out[i] = env * (Sine(p) + 0.35f * Sine(2 * p) * second_env.Next() +
                    0.12f * Sine(3 * p) * third_env.Next());
  }
  FadeEnd(out);
  return out;
}

Mono Bell(double hz, double seconds) {
  // The decay times are fractions of the length, so a longer bell rings longer instead of ending
  // in silence. At 0.6 s the fundamental decays over 0.21 s and the top partial over 0.03 s.
  const std::array<Partial, 5> partials = {{
      {1.0, 1.0f, seconds * 0.35},
      {2.0, 0.5f, seconds * 0.2},
      {3.01, 0.3f, seconds * 0.12},
      {4.17, 0.18f, seconds * 0.08},
      {5.43, 0.1f, seconds * 0.05},
  }};
  return Modal(hz, partials, seconds, 0.0015);
}

Mono Beep(double hz, double seconds) {
  Mono out(FramesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double p = hz * t;
    // Nothing here limits the harmonics: the seventh stays below half of 48 kHz only for pitches
    // up to about 3400 Hz.
    out[i] = Hold(t, seconds, 0.004, 0.02) *
             (Sine(p) + 0.3f * Sine(3 * p) + 0.15f * Sine(5 * p) + 0.07f * Sine(7 * p));
  }
  FadeEnd(out);
  return out;
}

Mono Kick(std::uint32_t seed) {
  constexpr double kSeconds = 0.4;
  Mono out(FramesFor(kSeconds));
  Noise noise(seed);
  Biquad click = Biquad::Bandpass(3000, 0.8);
  double phase = 0.0;
  AttackDecay sweep(0.0, 0.035);
  AttackDecay body(0.001, 0.16);
  AttackDecay click_env(0.0005, 0.004);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The pitch drops from about 158 Hz to 48 Hz, and as in Brass the phase is summed step by step
    // to follow it.
    const double hz = 48.0 + 110.0 * sweep.Next();
    phase += hz / kRate;
    out[i] = body.Next() * Sine(phase) + 0.25f * click.Process(noise.Next()) * click_env.Next();
  }
  FadeEnd(out);
  return out;
}

Mono Snare(std::uint32_t seed, double decay) {
  // Five time constants leave under one percent of the noise when the buffer ends: a decay of 0.09
  // makes a 0.45 s hit.
  Mono out = FilteredNoise(seed, Biquad::Bandpass(2200, 0.6), decay * 5, 0.001, decay);
  AttackDecay body(0.001, 0.04);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] = out[i] * 1.6f + 0.6f * body.Next() * Sine(185.0 * t);
  }
  // The body was added after FilteredNoise had already faded its result, so the end has to be
  // faded again.
  FadeEnd(out);
  return out;
}

Mono HiHat(std::uint32_t seed, double decay) {
  return FilteredNoise(seed, Biquad::Highpass(7500, 0.7), decay * 6, 0.0008, decay);
}

Mono Crash(std::uint32_t seed, double seconds) {
  // The time constant is 0.3 of the length, so a few percent of the noise is still sounding at the
  // end and the closing fade takes it to zero.
  Mono out = FilteredNoise(seed, Biquad::Highpass(4500, 0.5), seconds, 0.002, seconds * 0.3);
  return out;
}

Mono Knock(double hz, std::uint32_t seed, double ring, float crack) {
  // Modes of a short hollow wooden body; the upper ones die quickest.
  const std::array<Partial, 4> modes = {{
      {1.0, 1.0f, 0.045 * ring},
      {1.58, 0.6f, 0.03 * ring},
      {2.43, 0.4f, 0.018 * ring},
      {3.91, 0.25f, 0.01 * ring},
  }};
  // The length grows with ring as the decays do, and the fixed 0.02 s leaves room for the crack
  // even when ring is tiny: a ring of 0.1 gives 0.045 s.
  Mono out = Modal(hz, modes, 0.25 * ring + 0.02, 0.0005);
  Noise noise(seed);
  Biquad bright = Biquad::Highpass(3500, 0.7);
  // The crack lasts at most 12 ms, and the min keeps the loop inside the buffer if the knock is
  // shorter.
  const std::size_t crack_frames = std::min(out.size(), FramesFor(0.012));
  AttackDecay crack_env(0.0003, 0.0015);
  for (std::size_t i = 0; i < crack_frames; ++i) {
    out[i] += crack * bright.Process(noise.Next()) * crack_env.Next();
  }
  FadeEnd(out);
  return out;
}

}  // namespace lb::sounds
