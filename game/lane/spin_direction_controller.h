// SpinDirectionController: the spin indicator. It stands one unit behind the ball and swings its
// pointer from -30 to +30 degrees and back (0.75 s each way, restarting at -30 every time it is
// shown); its angle at the moment of the flick is the player's spin.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/tween/tween_handle.h"

namespace lb {

class SpinDirectionController : public Component {
 public:
  static constexpr float DistanceFromBall = -1.0f;
  static constexpr float MaxAngle = 30.0f;

  ObjectRef indicator;  // the child that swings
  // The swing angle last reported, as the engine reports local angles: [0, 360).
  float GetCurrentAngle() const { return _currentAngle; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  ObjectRef _ball;
  TweenHandle _indicatorMoveTween;
  float _currentAngle = 0.0f;
};

}  // namespace lb
