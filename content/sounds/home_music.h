// The home screen's music: a cheerful C major loop of 16 bars at 120 beats a minute (32 s).
//
// It is one exact cycle: every note is laid on a looping track, so the tails of the last bar ring
// on into the first and the echo of the end feeds the start; playing it looped has no seam.
#pragma once

#include "content/sounds/sound_recipe.h"

namespace lb::sounds {

inline constexpr int kHomeMusicBars = 16;
inline constexpr double kHomeMusicBeatsPerMinute = 120.0;

extern const SoundRecipe kHomeMusic;

}  // namespace lb::sounds
