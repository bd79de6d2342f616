// The shared states through which ball input, the camera rig, the turn flow, the computer opponent
// and ball choice tell each other what is happening on the lane.
#pragma once

#include <cstdint>

namespace lb {

enum class CameraFollowType : int32_t {
  Idle = 0,                 // a ball is in play or waiting; the camera may follow it
  OnBallReachEndTrack = 1,  // the thrown ball reached the far end; the camera shows the pins
  ResettingToIdle = 2,      // a scripted move is under way or a new ball is being brought in
};

enum class MovementType : int32_t {
  Idle = 0,     // no drag decided yet
  Side = 1,     // the drag moves the ball across the lane (aiming)
  Forward = 2,  // the drag pulls the ball along the lane (swing and throw)
};

}  // namespace lb
