// BallArrival: the ball template's arrival: a new ball rolls in from the ball return on the right
// of the approach to its resting place (21.4, 2.5, -86) in 0.8 s, turning as it rolls, and ends by
// making the ball ready to aim (BallController::SetBallIdleAtThrow).
#pragma once

#include "engine/object/component.h"
#include "engine/tween/tween_handle.h"

namespace lb::content {

class BallArrival : public Component {
 public:
  static constexpr float kDuration = 0.8f;
  void Stop();

 protected:
  void Start() override;

 private:
  TweenHandle tween_;
};

}  // namespace lb::content
