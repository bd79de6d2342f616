// The short musical cues: roll results ("Strike", "Spare", "Open") and match ends
// ("LevelComplete", "GameOver"), all in C major to sit with the home music. A strike is the
// biggest, a spare softer, an open frame modest; winning is bright, losing a falling slide.
#pragma once

#include "content/sounds/sound_recipe.h"

namespace lb::sounds {

extern const SoundRecipe kStrikeFanfare;
extern const SoundRecipe kSpareFanfare;
extern const SoundRecipe kOpenFrame;
extern const SoundRecipe kVictoryJingle;
extern const SoundRecipe kLosingJingle;

}  // namespace lb::sounds
