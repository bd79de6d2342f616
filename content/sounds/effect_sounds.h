// The game's short effects, synthesised: interface click, ball roll, pin clatter, clock tick,
// alert, drum roll, wheel ratchet and coin, as recipes (content/sounds/sound_recipe.h). Each makes
// the same samples every time. "Time" and "Roll" are loops: their length is one cycle and their
// tails wrap round to the start.
#pragma once

#include "content/sounds/sound_recipe.h"

namespace lb::sounds {

extern const SoundRecipe kClick;
extern const SoundRecipe kBallRoll;
extern const SoundRecipe kPinClatter;
extern const SoundRecipe kClockTick;
extern const SoundRecipe kAlert;
extern const SoundRecipe kDrumRoll;
extern const SoundRecipe kWheelRatchet;
extern const SoundRecipe kCoin;

}  // namespace lb::sounds
