// Bowling_CameraController: the lane camera's scripted moves and the shared flags through which
// ball input, the turn flow, the computer opponent and ball choice tell the camera what happens.
//
// Until the full rig is in, the camera stands at the throwing viewpoint (21.4, 17.4, -104.6)
// looking down the lane at (23, 0, 0); the flags already behave as the rig's will.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"
#include "game/lane/lane_types.h"
#include "game/lane/singleton_component.h"

namespace lb {

class Bowling_CameraController : public SingletonComponent<Bowling_CameraController> {
 public:
  static constexpr float CameraYOffsetForBallFollow = 17.4f;
  static constexpr float CameraYAngleForBallFollow = 23.0f;
  static constexpr float CameraYOffsetForBallEndTrack = 25.0f;

  ObjectRef pins;  // the object that stands for the pin deck
  lb::MovementType MovementType = lb::MovementType::Idle;
  lb::CameraFollowType CameraFollowType = lb::CameraFollowType::ResettingToIdle;
  ObjectRef Ball;
  bool BallIsThrown = false;

  // Scripted moves: each replaces the running move (or rotation) without completing it.
  void MoveCamera(const Vec3& targetPos, float time, std::function<void()> onStartMove,
                  std::function<void()> onFinishMove);
  void RotateCamera(const Vec3& targetRotation, float time, std::function<void()> onStartRotate,
                    std::function<void()> onFinishRotate);

  static constexpr Vec3 ThrowingViewpoint() { return {21.4f, CameraYOffsetForBallFollow, -104.6f}; }
  static constexpr Vec3 ThrowingAngles() { return {CameraYAngleForBallFollow, 0.0f, 0.0f}; }

 protected:
  void Start() override;

 private:
  Vec3 _ballStartPos{21.4f, 2.5f, -86.0f};
  Vec3 _ballMultiplayerPos{26.1f, 22.0f, -118.67f};
  Vec3 _ballMultiplayerRotation{16.7f, -10.9f, -0.0f};
  TweenHandle _cameraMoveTween;
  TweenHandle _cameraRotateTween;
};

}  // namespace lb
