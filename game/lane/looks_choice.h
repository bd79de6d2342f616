// The player's chosen looks for the lane: the lane theme ("CurrentTheme"), the pin look
// ("CurrentPin") and the ball design ("CurrentBall"), read from the settings store.
//
// Rules: the stored values are outside input. Each reader takes the number of items the caller can
// show and answers an index inside it: a negative value, or one past the end, reads as 0 (the
// starting item, as the player data store reads it) and is logged once per bad value. With no
// items at all only negative values are caught. Nothing is rewritten.
#pragma once

#include <cstddef>

namespace lb {

int CurrentLaneTheme(size_t theme_count);
int CurrentPinLook(size_t pin_look_count);
int CurrentBallDesign(size_t design_count);

}  // namespace lb
