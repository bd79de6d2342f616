// AutoplayPlan: what the player bot means to do with one ball, drawn from its own random stream
// and its skill (0 wild .. 1 precise): the line across the lane, the aim's yaw on the handle, the
// spin angle to flick at, and its pauses. A precise bot aims at the pocket with no turn and little
// spin; a wild one spreads its line over the lane, turns the aim and flicks at any swing angle.
#pragma once

#include "engine/core/random.h"

namespace lb::autoplay {

struct AutoplayPlan {
  float line_x = 21.4f;  // the ball's x after the sideways drag
  float yaw = 0.0f;      // degrees, -6..6 (0: leave the handle alone)
  bool turn_handle = false;
  float spin_angle = 0.0f;  // signed swing angle to flick at, -30..30
  float think_seconds = 0.5f;
  float pull_pixels = 150.0f;  // how far the swing pulls the pointer down
};

// Draws one plan. Skill outside 0..1 is clamped.
AutoplayPlan DrawPlan(Random& random, float skill);

}  // namespace lb::autoplay
