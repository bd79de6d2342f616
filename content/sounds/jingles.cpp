#include "content/sounds/jingles.h"

#include <initializer_list>

#include "content/sounds/instruments.h"
#include "content/sounds/synth.h"

namespace lb::sounds {
namespace {

constexpr float kPeak = 0.84f;  // -1.5 dBFS

std::vector<int16_t> Finish(StereoTrack& track) {
  track.FadeOut(0.03);
  track.NormalisePeak(kPeak);
  return track.ToPcm16();
}

void BrassChord(StereoTrack& track, std::initializer_list<int> notes, double at, double seconds,
                float brightness, float gain) {
  float pan = -0.3f;
  for (int note : notes) {
    track.Add(Brass(MidiHz(note), seconds, brightness), at, gain, pan);
    pan += 0.6f / static_cast<float>(notes.size());
  }
}

std::vector<int16_t> MakeStrikeFanfare() {
  // Three quick brass pick-ups climbing to a big held C major chord, a crash and a sparkle.
  StereoTrack track(kStrikeFanfare.seconds, false);
  const double step = 0.11;
  track.Add(Brass(MidiHz(67), 0.1, 0.8f), 0.0, 0.8f);        // G4
  track.Add(Brass(MidiHz(72), 0.1, 0.8f), step, 0.8f);       // C5
  track.Add(Brass(MidiHz(76), 0.1, 0.8f), 2 * step, 0.85f);  // E5
  const double hit = 3 * step;
  BrassChord(track, {67, 72, 76, 79}, hit, 1.2, 0.85f, 0.55f);
  track.Add(Bass(MidiHz(48), 1.0), hit, 0.8f);
  track.Add(Kick(301), hit, 0.8f);
  track.Add(Crash(302, 1.4), hit, 0.35f, 0.2f);
  int i = 0;
  for (int note : {84, 88, 91, 96}) {
    track.Add(Pluck(MidiHz(note), 0.5), hit + 0.06 * i, 0.35f, 0.4f);
    ++i;
  }
  return Finish(track);
}

std::vector<int16_t> MakeSpareFanfare() {
  // A lighter arpeggio on keys up to a gently voiced chord.
  StereoTrack track(kSpareFanfare.seconds, false);
  int i = 0;
  for (int note : {72, 76, 79}) {
    track.Add(KeysNote(MidiHz(note), 0.3), 0.09 * i, 0.8f, -0.2f + 0.2f * i);
    ++i;
  }
  const double hit = 0.27;
  track.Add(KeysNote(MidiHz(84), 0.9), hit, 0.8f);
  BrassChord(track, {72, 76, 79}, hit, 0.8, 0.5f, 0.3f);
  track.Add(Bass(MidiHz(48), 0.7), hit, 0.5f);
  track.Add(HiHat(401, 0.2), hit, 0.2f, 0.3f);
  return Finish(track);
}

std::vector<int16_t> MakeOpenFrame() {
  // A dull, modest "bwum bwum": two soft low notes stepping down, no sparkle.
  StereoTrack track(kOpenFrame.seconds, false);
  track.Add(Bass(MidiHz(55), 0.22), 0.0, 0.9f);   // G3
  track.Add(Bass(MidiHz(52), 0.45), 0.22, 0.9f);  // E3
  track.Add(Pluck(MidiHz(67), 0.2, 0.1f), 0.0, 0.25f);
  track.Add(Pluck(MidiHz(64), 0.4, 0.1f), 0.22, 0.25f);
  return Finish(track);
}

std::vector<int16_t> MakeVictoryJingle() {
  // C E G C', then A B and a long, bright C major ending with drums.
  StereoTrack track(kVictoryJingle.seconds, false);
  const double q = 0.14;
  const struct {
    int note;
    double at;
    double length;
  } melody[] = {{72, 0, q},     {76, q, q},     {79, 2 * q, q},  {84, 3 * q, 2.5 * q},
                {81, 6 * q, q}, {83, 7 * q, q}, {84, 8 * q, 1.4}};
  for (const auto& m : melody) track.Add(Brass(MidiHz(m.note), m.length, 0.85f), m.at, 0.7f);
  for (const auto& m : melody) track.Add(Pluck(MidiHz(m.note + 12), 0.35), m.at, 0.22f, 0.35f);
  const double end = 8 * q;
  BrassChord(track, {64, 67, 72, 76}, end, 1.4, 0.7f, 0.35f);
  for (int beat = 0; beat < 8; ++beat) track.Add(HiHat(500 + beat), beat * q, 0.2f, 0.3f);
  track.Add(Snare(510), 3 * q, 0.35f);
  track.Add(Snare(511), 6 * q, 0.3f);
  track.Add(Snare(512), 7 * q, 0.35f);
  track.Add(Kick(513), 0.0, 0.6f);
  track.Add(Kick(514), 3 * q, 0.6f);
  track.Add(Kick(515), end, 0.8f);
  track.Add(Crash(516, 1.6), end, 0.3f, -0.2f);
  track.Add(Bass(MidiHz(48), 0.4), 0.0, 0.6f);
  track.Add(Bass(MidiHz(43), 0.4), 3 * q, 0.6f);
  track.Add(Bass(MidiHz(36), 1.4), end, 0.8f);
  return Finish(track);
}

std::vector<int16_t> MakeLosingJingle() {
  // The sliding-down "wah wah wah wahhh" of a muted brass, the last note wobbling away.
  StereoTrack track(kLosingJingle.seconds, false);
  const double beat = 0.38;
  track.Add(Brass(MidiHz(67), beat * 0.95, 0.45f, 0.006f), 0.0, 0.8f);       // G4
  track.Add(Brass(MidiHz(66), beat * 0.95, 0.45f, 0.006f), beat, 0.8f);      // F#4
  track.Add(Brass(MidiHz(65), beat * 0.95, 0.45f, 0.006f), 2 * beat, 0.8f);  // F4
  track.Add(Brass(MidiHz(64), 1.2, 0.4f, 0.02f), 3 * beat, 0.85f);           // E4, wobbling
  track.Add(Bass(MidiHz(40), 1.1), 3 * beat, 0.5f);                          // E2
  return Finish(track);
}

}  // namespace

const SoundRecipe kStrikeFanfare{"Strike", 1.9, MakeStrikeFanfare};
const SoundRecipe kSpareFanfare{"Spare", 1.3, MakeSpareFanfare};
const SoundRecipe kOpenFrame{"Open", 0.75, MakeOpenFrame};
const SoundRecipe kVictoryJingle{"LevelComplete", 3.0, MakeVictoryJingle};
const SoundRecipe kLosingJingle{"GameOver", 2.6, MakeLosingJingle};

}  // namespace lb::sounds
