// The ball template's arrival animation: a new ball rolls in from the ball return on the right of
// the approach to its resting place (21.4, 2.5, -86) in 0.8 s, turning as it rolls. The clip ends
// with the event "SetBallIdleAtThrow", which makes the ball ready to aim (and switches the animator
// off so it no longer drives the ball).
#pragma once

#include <memory>

namespace lb {
class AnimatorController;

namespace content {

inline constexpr float kBallArrivalSeconds = 0.8f;
inline constexpr const char* kBallArrivalEvent = "SetBallIdleAtThrow";

// Shared by every ball.
std::shared_ptr<const AnimatorController> BallArrivalController();

}  // namespace content
}  // namespace lb
