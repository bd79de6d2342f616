#include "game/lane/bowling_camera_controller.h"

#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"

namespace lb {

void Bowling_CameraController::Start() {
  transform().SetPosition(ThrowingViewpoint());
  transform().SetEulerAngles(ThrowingAngles());
}

}  // namespace lb

namespace lb {

void Bowling_CameraController::MoveCamera(const Vec3& targetPos, float time,
                                          std::function<void()> onStartMove,
                                          std::function<void()> onFinishMove) {
  _cameraMoveTween.Kill(false);
  _cameraMoveTween = TweenPosition(gameObject(), targetPos, time);
  if (onStartMove) _cameraMoveTween.OnStart(std::move(onStartMove));
  if (onFinishMove) _cameraMoveTween.OnComplete(std::move(onFinishMove));
}

void Bowling_CameraController::RotateCamera(const Vec3& targetRotation, float time,
                                            std::function<void()> onStartRotate,
                                            std::function<void()> onFinishRotate) {
  _cameraRotateTween.Kill(false);
  _cameraRotateTween = TweenEulerAngles(gameObject(), targetRotation, time);
  if (onStartRotate) _cameraRotateTween.OnStart(std::move(onStartRotate));
  if (onFinishRotate) _cameraRotateTween.OnComplete(std::move(onFinishRotate));
}

}  // namespace lb
