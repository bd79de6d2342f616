// SmoothCameraFollow: after every frame, when the camera rig allows following
// (Bowling_CameraController::CanFollowCamera), moves the camera towards the point behind the ball
// (CameraRotate::GetPosition) with critically damped smoothing: 0.4 s after the release so the
// camera trails the rolling ball, 0 before it so the camera sits exactly on the follow point.
#pragma once

#include "engine/core/math.h"
#include "engine/object/component.h"

namespace lb {

class SmoothCameraFollow : public Component {
 public:
  static constexpr float ThrownSmoothTime = 0.4f;

 protected:
  void LateUpdate() override;

 private:
  Vec3 _currentVelocity{0.0f};
};

}  // namespace lb
