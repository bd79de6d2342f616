/*
 * Runs in the late update and leaves the camera where it is unless the rig and the follow point
 * both exist and the rig allows following.
 */
#include "game/lane/smooth_camera_follow.h"

#include "engine/object/game_object.h"
#include "engine/time/clock.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/camera_rotate.h"

namespace lb {

void SmoothCameraFollow::LateUpdate() {
  Bowling_CameraController* cam = Bowling_CameraController::Inst();
  const CameraRotate* rotate = CameraRotate::Inst();
  if (cam == nullptr || rotate == nullptr || !cam->CanFollowCamera()) return;
  const float smooth = cam->BallIsThrown ? ThrownSmoothTime : 0.0f;
  // SmoothDamp keeps its speed in _currentVelocity between frames; resetting it each frame would
  // make the trailing motion start afresh every time.
  const Vec3 next = SmoothDamp(transform().position(), rotate->GetPosition(), _currentVelocity,
                               smooth, Clock::Current().deltaTime());
  transform().SetPosition(next);
}

}  // namespace lb
