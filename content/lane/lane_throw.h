// A headless roll on a fresh lane, doing what the game's throw does, for tests and calibration.
//
// The ball starts at (x, 2.5, -86) turned by `yaw_degrees`; it is launched with its slot's force
// along its forward in kForce mode while its rotation is locked for 0.3 s; when the lock is
// released the spin torque (0, 0, spin) is applied in kForce mode (applied at launch, the lock
// would cancel it). The world steps at 0.02 s until the ball leaves the far-end trigger or crosses
// x < 4.78 / x > 38.18, then waits 2 s and until every standing pin turns slower than 0.1 rad/s,
// then two steps and the same test again, then one step, and counts. After every step the pins and
// the ball take the pit's sleep settings while in the pit (UpdatePitSleep), as in the game.
// Settling is capped at `max_settle_seconds` after the roll ends, and the roll itself at
// `max_roll_seconds`, so nothing can wait forever. The same input always gives the same result.
#pragma once

#include <array>

#include "content/lane/lane_layout.h"

namespace lb::lane {

struct ThrowInput {
  float x = kCenterX;
  float yaw_degrees = 0.0f;
  int ball_slot = 1;  // 0, 1 or 2: the force 28000 / 30000 / 32000
  float mass = 5.0f;
  float spin = 0.0f;  // [-2500, 2500] for a player, [-4000, 4000] for the computer
};

struct ThrowOptions {
  float fixed_step = 0.02f;
  float max_roll_seconds = 12.0f;
  float max_settle_seconds = 10.0f;
  int pin_hull_segments = kDefaultPinHullSegments;
};

struct ThrowResult {
  int pins_down = 0;
  std::array<bool, kPinCount> down{};  // by pin number
  bool strike = false;
  bool gutter = false;              // the ball dropped into a gutter before the pins
  bool left_sideways = false;       // the roll ended at a side boundary
  bool roll_timed_out = false;      // the ball never left the lane (capped)
  bool settle_capped = false;       // the pins were still turning at the cap
  float roll_seconds = 0.0f;        // from the throw to the end of the roll
  float settle_seconds = 0.0f;      // from the end of the roll to the count
  float ball_x_at_head_pin = 0.0f;  // where the ball's centre crossed the head pin's row
  bool reached_head_pin = false;
  // The ball's sideways speed (units/s, + towards larger x) as its centre crossed the end of the
  // oil, and as it reached the pins (at the last step before its centre reached the row a ball's
  // and a pin's radius before the head pin, where it can first touch one); its direction there, in
  // degrees from straight down the lane (+ towards larger x), is its entry angle.
  float ball_vx_at_oil_end = 0.0f;
  bool reached_oil_end = false;
  float ball_vx_at_pins = 0.0f;
  float entry_degrees = 0.0f;
  bool reached_pins = false;
  bool any_nan = false;         // some body's pose or velocity was not finite
  bool pin_left_world = false;  // a pin left LaneWorldBounds or sank through the deck
  int steps = 0;
  // CPU time on this thread from the throw to the count (building the lane is not part of a
  // roll), and the part of it after the roll ended.
  double cpu_ms = 0.0;
  double settle_cpu_ms = 0.0;
  // The ball and pins awake, summed over the steps: a cost figure that the machine's load does
  // not change.
  int awake_body_steps = 0;
  double max_step_ms = 0.0;  // the slowest single step
};

ThrowResult SimulateThrow(const ThrowInput& input, const ThrowOptions& options = {});

// Where the ball met the rack: its crossing of the head pin's row in eighths of a pin spacing from
// the centre line, rounded to the nearest (0 head-on, -2 a quarter spacing towards smaller x).
// Only meaningful for a roll that reached_head_pin.
inline constexpr int kPocketBandsPerSpacing = 8;
int PocketBand(const ThrowResult& result);

}  // namespace lb::lane
