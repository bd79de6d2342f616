#include "content/sounds/effect_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/sounds/instruments.h"
#include "content/sounds/synth.h"

namespace lb::sounds {
namespace {

constexpr float kPeak = 0.84f;  // -1.5 dBFS

std::vector<int16_t> Finish(StereoTrack& track, float peak = kPeak, bool looped = false) {
  if (!looped) track.FadeOut(0.03);
  track.NormalisePeak(peak);
  return track.ToPcm16();
}

std::vector<int16_t> MakeClick() {
  // A crisp, short tick: a small hard plastic knock with a bright crack.
  StereoTrack track(kClick.seconds, false);
  track.Add(Knock(2600, 11, 0.12, 0.8f), 0.0, 1.0f);
  track.Add(Knock(1300, 12, 0.15, 0.0f), 0.0, 0.4f);
  return Finish(track, 0.75f);
}

std::vector<int16_t> MakeBallRoll() {
  // A heavy ball on wooden boards: low band-limited noise whose colour and level swell slowly,
  // with a faint board-joint flutter and a hum, fading away as the ball runs down the lane.
  Mono rumble(FramesFor(kBallRoll.seconds));
  Noise noise(21);
  Biquad low = Biquad::Lowpass(170, 0.9);
  Biquad low2 = Biquad::Lowpass(240, 0.7);
  Biquad body = Biquad::Bandpass(95, 1.2);
  for (std::size_t i = 0; i < rumble.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float n = noise.Next();
    const float band = low2.Process(low.Process(n)) * 2.2f + body.Process(n) * 1.2f;
    const float flutter = 1.0f + 0.22f * Sine(7.3 * t) + 0.12f * Sine(11.9 * t + 0.3);
    const float swell = 0.8f + 0.2f * Sine(0.45 * t + 0.1);
    const float hum = 0.18f * Sine(58.0 * t + 0.06 * Sine(0.8 * t));
    // In over 0.12 s, full until 1.3 s, then a long fade as it rolls away.
    float env = static_cast<float>(std::min(1.0, t / 0.12));
    if (t > 1.3) env *= static_cast<float>(std::exp(-(t - 1.3) / 0.45));
    rumble[i] = (band * flutter * swell + hum) * env;
  }
  FadeEnd(rumble, 0.05);
  StereoTrack track(kBallRoll.seconds, false);
  track.Add(rumble, 0.0, 1.0f);
  // The ball meeting the lane.
  Mono thud = Kick(22);
  track.Add(thud, 0.0, 0.35f);
  return Finish(track);
}

std::vector<int16_t> MakePinClatter() {
  // The ball hits the head pin hard, then pins knock into each other and fall to the deck:
  // several bright wooden knocks, spread across the stereo field, thinning out.
  StereoTrack track(kPinClatter.seconds, false);
  Noise pick(31);
  track.Add(Knock(420, 32, 1.4, 0.9f), 0.0, 1.0f);  // the ball's heavy hit
  track.Add(Knock(1150, 33, 1.0, 0.9f), 0.003, 0.8f, 0.1f);
  double at = 0.02;
  float level = 0.85f;
  for (int hit = 0; hit < 12; ++hit) {
    // One draw a statement: the order of a call's arguments is the compiler's choice, and the
    // sound must be the same whichever compiler built it.
    const double hz = pick.Range(850.0f, 1650.0f);
    const float pan = pick.Range(-0.7f, 0.7f);
    const float volume = level * pick.Range(0.6f, 1.0f);
    const float decay = pick.Range(0.7f, 1.3f);
    track.Add(Knock(hz, 40 + hit, decay, 0.7f), at, volume, pan);
    at += pick.Range(0.012f, 0.05f) * (1.0 + hit * 0.25);
    level *= 0.86f;
  }
  // Pins thumping onto the deck.
  for (int thump = 0; thump < 3; ++thump) {
    const float pan = pick.Range(-0.5f, 0.5f);
    const double hz = pick.Range(180.0f, 260.0f);
    track.Add(Knock(hz, 60 + thump, 1.2, 0.2f), 0.12 + thump * 0.11, 0.45f - thump * 0.1f, pan);
  }
  return Finish(track);
}

std::vector<int16_t> MakeClockTick() {
  // One second of clock: a sharp tick at the start, a softer tock at the half. Loops once a second.
  StereoTrack track(kClockTick.seconds, true);
  track.Add(Knock(2100, 71, 0.35, 0.6f), 0.0, 1.0f);
  track.Add(Knock(1500, 72, 0.3, 0.4f), 0.5, 0.45f);
  return Finish(track, 0.7f, /*looped=*/true);
}

std::vector<int16_t> MakeAlert() {
  // Two quick high beeps, the second a fourth lower.
  StereoTrack track(kAlert.seconds, false);
  track.Add(Beep(MidiHz(86), 0.13), 0.0, 1.0f);  // D6
  track.Add(Beep(MidiHz(81), 0.2), 0.17, 1.0f);  // A5
  return Finish(track, 0.7f);
}

std::vector<int16_t> MakeDrumRoll() {
  // A snare roll, 20 strokes a second alternating hands, one second long so it loops seamlessly.
  constexpr int kStrokes = 20;
  StereoTrack track(kDrumRoll.seconds, true);
  Noise accent(81);
  for (int i = 0; i < kStrokes; ++i) {
    const float hand = i % 2 == 0 ? 1.0f : 0.8f;
    track.Add(Snare(100 + i, 0.05), static_cast<double>(i) / kStrokes,
              hand * accent.Range(0.85f, 1.0f), i % 2 == 0 ? -0.15f : 0.15f);
  }
  // A low tom underneath every beat keeps the roll full.
  for (int beat = 0; beat < 2; ++beat) {
    track.Add(Bass(MidiHz(43), 0.3), beat * 0.5, 0.25f);
  }
  return Finish(track, 0.75f, /*looped=*/true);
}

std::vector<int16_t> MakeWheelRatchet() {
  // The wheel's pointer clicking over the pegs as the wheel slows to a stop, then a bright ding.
  StereoTrack track(kWheelRatchet.seconds, false);
  double at = 0.0;
  double gap = 0.04;
  int peg = 0;
  while (at < 1.25) {
    const float level = 0.75f + 0.25f * static_cast<float>(at / 1.25);
    track.Add(Knock(3100, 90 + peg, 0.1, 0.9f), at, level, 0.2f);
    track.Add(Knock(1700, 200 + peg, 0.12, 0.0f), at, 0.3f * level, 0.2f);
    at += gap;
    gap *= 1.11;
    ++peg;
  }
  track.Add(Bell(MidiHz(88), 0.6), at + 0.05, 0.7f);  // a small E6 ding
  track.Add(Bell(MidiHz(81), 0.6), at + 0.05, 0.5f);  // with A5 under it
  return Finish(track);
}

std::vector<int16_t> MakeCoin() {
  // The classic coin: a short B5 then a ringing E6.
  StereoTrack track(kCoin.seconds, false);
  track.Add(Bell(MidiHz(83), 0.09), 0.0, 0.8f);
  track.Add(Bell(MidiHz(88), 0.45), 0.075, 1.0f);
  track.Add(Beep(MidiHz(88), 0.12), 0.075, 0.25f);
  return Finish(track, 0.75f);
}

}  // namespace

const SoundRecipe kClick{"Click", 0.06, MakeClick};
const SoundRecipe kBallRoll{"BallRoll", 2.6, MakeBallRoll};
const SoundRecipe kPinClatter{"Pin", 1.2, MakePinClatter};
const SoundRecipe kClockTick{"Time", 1.0, MakeClockTick};
const SoundRecipe kAlert{"Alert", 0.42, MakeAlert};
const SoundRecipe kDrumRoll{"Roll", 1.0, MakeDrumRoll};
const SoundRecipe kWheelRatchet{"FortuneWheel", 2.1, MakeWheelRatchet};
const SoundRecipe kCoin{"CoinSpend", 0.55, MakeCoin};

}  // namespace lb::sounds
