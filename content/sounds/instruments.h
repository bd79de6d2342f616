// The instruments the game's sounds are played on. Each returns one mono note at 48 kHz that
// starts and ends at zero, so notes can be laid anywhere on a track without clicks.
//
// Pitches are in Hz (MidiHz converts note numbers). Drum hits take a seed for their noise, so a
// pattern can vary hit to hit and still be the same on every run.
#pragma once

#include <cstdint>

#include "content/sounds/synth.h"

namespace lb::sounds {

// A bright mallet or pluck (marimba-like): quick attack, upper harmonics die first.
Mono Pluck(double hz, double seconds, float brightness = 1.0f);
// A soft electric piano (two-operator FM) for chords.
Mono KeysNote(double hz, double seconds);
// A brass note for fanfares: the tone opens up after the attack and takes a gentle vibrato.
// `brightness` 0..1 sets how many harmonics open; `vibrato` is the depth as a fraction of pitch.
Mono Brass(double hz, double seconds, float brightness, float vibrato = 0.004f);
// A round bass note.
Mono Bass(double hz, double seconds);
// A bell (inharmonic partials), for coins and dings.
Mono Bell(double hz, double seconds);
// A plain tone with odd harmonics (a gentle square), for beeps.
Mono Beep(double hz, double seconds);

// A kick drum: a sine that drops in pitch, with a short click.
Mono Kick(std::uint32_t seed);
// A snare: tuned body plus band-passed noise; `decay` is the noise's time constant.
Mono Snare(std::uint32_t seed, double decay = 0.09);
// A hi-hat: high-passed noise; `decay` 0.03 is closed, 0.2 open.
Mono HiHat(std::uint32_t seed, double decay = 0.03);
// A crash cymbal.
Mono Crash(std::uint32_t seed, double seconds);
// A hard knock on wood or plastic: a few decaying modes of a bar tuned to `hz` plus a short
// noise crack. `ring` scales the decay (1 = a short knock).
Mono Knock(double hz, std::uint32_t seed, double ring = 1.0, float crack = 0.5f);

}  // namespace lb::sounds
