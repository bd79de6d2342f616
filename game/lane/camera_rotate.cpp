/*
 * A press stores the camera's signed yaw and the pointer position as the base of a drag. Each
 * later held frame adds the pointer's horizontal step to that yaw and writes the result to camera
 * and ball alike, so the two keep one heading.
 */
#include "game/lane/camera_rotate.h"

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "game/lane/ball_rotate_sprite_controller.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/game_play_manager.h"

namespace lb {

Vec3 CameraRotate::GetPosition() const {
  const GameObject* target = Target.get();
  const Vec3 f = transform().forward();
  const Vec3 t = target != nullptr ? target->transform().position() : Vec3(0.0f);
  return {t.x - DistanceFromTarget * f.x, Bowling_CameraController::CameraYOffsetForBallFollow,
          t.z - DistanceFromTarget * f.z};
}

void CameraRotate::Update() {
  if (input::PointerDown()) {
    float yaw = transform().eulerAngles().y;
    // Brings a yaw of 357 to -3; left as it is, the clamp in the drag below would turn it into +6
    // and swing the view across.
    if (yaw > 180.0f) yaw -= 360.0f;
    _rotationY = yaw;
    _previousMousePos = input::PointerPosition();
    return;
  }
  GameObject* target = Target.get();
  const Bowling_CameraController* cam = Bowling_CameraController::Inst();
  const BallRotateSpriteController* handle = ballRotateSpriteController.get();
  if (target == nullptr || GamePlayManager::IsBallThrowAutomatic || !input::PointerHeld() ||
      cam == nullptr || cam->BallIsThrown || cam->CameraFollowType != CameraFollowType::Idle ||
      handle == nullptr || !handle->CanRotateBall()) {
    return;
  }
  const Vec2 pointer = input::PointerPosition();
  // Dragging 30 px to the right lowers the yaw by 2 degrees.
  _rotationY += (pointer.x - _previousMousePos.x) / -15.0f;
  _rotationY = Clamp(_rotationY, _rotationXMinMax.x, _rotationXMinMax.y);
  const Vec3 cam_angles = transform().eulerAngles();
  transform().SetEulerAngles({cam_angles.x, _rotationY, cam_angles.z});
  const Vec3 ball_angles = target->transform().eulerAngles();
  target->transform().SetEulerAngles({ball_angles.x, _rotationY, ball_angles.z});
  _previousMousePos = pointer;
}

}  // namespace lb
