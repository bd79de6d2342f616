#include "content/sounds/home_music.h"

#include <array>
#include <vector>

#include "content/sounds/instruments.h"
#include "content/sounds/synth.h"

namespace lb::sounds {
namespace {

constexpr double kEighth = 60.0 / kHomeMusicBeatsPerMinute / 2.0;
// The level of the mix: its loudest moment lands at 0.84 (-1.5 dBFS), as normalising it would.
constexpr float kHomeMusicGain = 0x1.63ee94p-2f;
constexpr double kBar = 8 * kEighth;

// One note of a part: when (in eighths from the start of its bar), which MIDI note, how long.
struct Note {
  int eighth;
  int note;
  int eighths;
};

// A chord per bar: root (MIDI, bass octave) and the three notes of the triad for the keys.
struct Chord {
  int root;
  std::array<int, 3> triad;
};

// I V vi IV twice, then a lift through vi IV I V vi IV ii V back to the top.
constexpr std::array<Chord, kHomeMusicBars> kChords = {{
    {36, {60, 64, 67}},
    {43, {59, 62, 67}},
    {45, {60, 64, 69}},
    {41, {60, 65, 69}},
    {36, {60, 64, 67}},
    {43, {59, 62, 67}},
    {41, {60, 65, 69}},
    {43, {59, 62, 65}},
    {45, {60, 64, 69}},
    {41, {60, 65, 69}},
    {36, {60, 64, 67}},
    {43, {59, 62, 67}},
    {45, {60, 64, 69}},
    {41, {60, 65, 69}},
    {38, {62, 65, 69}},
    {43, {59, 62, 65}},
}};

const std::vector<std::vector<Note>>& Melody() {
  static const std::vector<std::vector<Note>> melody = {
      {{0, 76, 1}, {1, 79, 1}, {2, 84, 2}, {4, 79, 1}, {5, 76, 1}, {6, 79, 2}},
      {{0, 74, 1}, {1, 79, 1}, {2, 83, 2}, {4, 79, 1}, {5, 74, 1}, {6, 71, 2}},
      {{0, 72, 1}, {1, 76, 1}, {2, 81, 2}, {4, 79, 1}, {5, 76, 1}, {6, 72, 2}},
      {{0, 77, 2}, {2, 76, 1}, {3, 74, 1}, {4, 72, 3}},
      {{0, 76, 1}, {1, 79, 1}, {2, 84, 2}, {4, 79, 1}, {5, 76, 1}, {6, 79, 2}},
      {{0, 79, 1}, {1, 81, 1}, {2, 83, 2}, {4, 86, 2}, {6, 83, 2}},
      {{0, 81, 2}, {2, 79, 1}, {3, 77, 1}, {4, 76, 2}, {6, 74, 2}},
      {{0, 74, 1}, {1, 76, 1}, {2, 77, 1}, {3, 79, 1}, {4, 74, 4}},
      {{0, 76, 3}, {3, 72, 1}, {4, 76, 2}, {6, 79, 2}},
      {{0, 77, 3}, {3, 76, 1}, {4, 72, 4}},
      {{0, 79, 3}, {3, 76, 1}, {4, 79, 2}, {6, 84, 2}},
      {{0, 83, 3}, {3, 81, 1}, {4, 79, 4}},
      {{0, 81, 2}, {2, 84, 2}, {4, 83, 1}, {5, 81, 1}, {6, 79, 2}},
      {{0, 77, 2}, {2, 81, 2}, {4, 79, 1}, {5, 77, 1}, {6, 76, 2}},
      {{0, 74, 2}, {2, 77, 2}, {4, 81, 2}, {6, 79, 1}, {7, 77, 1}},
      {{0, 79, 2}, {2, 77, 1}, {3, 76, 1}, {4, 74, 2}, {6, 71, 1}, {7, 74, 1}},
  };
  return melody;
}

double At(int bar, int eighth) {
  return bar * kBar + eighth * kEighth;
}

void AddDrums(LoopScore& score) {
  std::uint32_t seed = 1000;
  for (int bar = 0; bar < kHomeMusicBars; ++bar) {
    const bool second_half = bar >= 8;
    const bool fill = bar == kHomeMusicBars - 1;
    for (int e : {0, 4}) score.Add([s = seed++] { return Kick(s); }, At(bar, e), 0.9f);
    if (bar % 2 == 1 && !fill) score.Add([s = seed++] { return Kick(s); }, At(bar, 5), 0.55f);
    score.Add([s = seed++] { return Snare(s); }, At(bar, 2), 0.42f, 0.05f);
    if (fill) {
      // A short snare pick-up into the top of the loop.
      for (int e : {5, 6, 7})
        score.Add([s = seed++] { return Snare(s); }, At(bar, e), 0.3f + 0.05f * (e - 5), 0.05f);
    } else {
      score.Add([s = seed++] { return Snare(s); }, At(bar, 6), 0.42f, 0.05f);
    }
    for (int e = 0; e < 8; ++e) {
      const bool offbeat = e % 2 == 1;
      const double decay = offbeat && second_half && e == 7 ? 0.12 : 0.03;
      score.Add([s = seed++, decay] { return HiHat(s, decay); }, At(bar, e), offbeat ? 0.2f : 0.11f,
                0.35f);
      if (second_half) {
        // Sixteenths in the second half lift the energy.
        score.Add([s = seed++] { return HiHat(s, 0.02); }, At(bar, e) + kEighth / 2, 0.06f, 0.4f);
      }
    }
  }
}

void AddBass(LoopScore& score) {
  for (int bar = 0; bar < kHomeMusicBars; ++bar) {
    const int root = kChords[bar].root;
    const Note pattern[] = {
        {0, root, 2}, {3, root, 1}, {4, root, 1}, {6, root + 12, 1}, {7, root + 7, 1}};
    for (const Note& n : pattern) {
      score.Add([n] { return Bass(MidiHz(n.note), n.eighths * kEighth * 0.9); }, At(bar, n.eighth),
                0.55f);
    }
  }
}

void AddKeys(LoopScore& score) {
  // Off-beat chord stabs, the bounce of the tune, with a short echo of their own.
  const EchoTaps echo{3 * kEighth, 0.25f, 0.4f, 3};
  for (int bar = 0; bar < kHomeMusicBars; ++bar) {
    for (int e : {1, 3, 5, 7}) {
      float pan = -0.35f;
      for (int note : kChords[bar].triad) {
        score.AddEchoed([note] { return KeysNote(MidiHz(note), kEighth * 0.8); }, At(bar, e), 0.16f,
                        pan, echo);
        pan += 0.2f;
      }
    }
  }
}

void AddMelody(LoopScore& score) {
  const EchoTaps echo{3 * kEighth, 0.3f, 0.45f, 4};
  const auto& melody = Melody();
  for (int bar = 0; bar < kHomeMusicBars; ++bar) {
    for (const Note& n : melody[bar]) {
      // Let each note ring a little past its length; the next covers it.
      score.AddEchoed([n] { return Pluck(MidiHz(n.note), n.eighths * kEighth + 0.35, 0.9f); },
                      At(bar, n.eighth), 0.5f, 0.1f, echo);
    }
  }
}

std::vector<int16_t> MakeHomeMusic();

}  // namespace

const SoundRecipe kHomeMusic{"HomeBg", kHomeMusicBars* kBar, MakeHomeMusic};

namespace {

// Every part is laid out as a score and made a few seconds at a time straight into the clip's
// samples, at a fixed level that puts the loudest moment at -1.5 dBFS (a test holds it there).
std::vector<int16_t> MakeHomeMusic() {
  LoopScore score(kHomeMusic.seconds);
  AddDrums(score);
  AddBass(score);
  AddKeys(score);
  AddMelody(score);
  return score.Render(kHomeMusicGain);
}

}  // namespace

}  // namespace lb::sounds
