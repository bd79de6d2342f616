// Bowling_CameraController: the lane camera's scripted moves and the shared flags through which
// ball input, the turn flow, the computer opponent and ball choice tell the camera what happens.
//
// Moves: the 5-second opening flight when the scene starts (which in a match also draws who throws
// first: the opponent one time in three), the end-of-track view of the pins, and the 2-second
// resets to the throwing viewpoint or to the opponent's viewpoint, whose completion starts the next
// turn. MoveCamera / RotateCamera replace the running move or rotation without completing it. No
// easing is set on any camera tween (the library default applies). Every scripted move is traced
// as {"ev":"camera","move":"opening"|"throw"|"opponent"|"end_track"}.
//
// CanFollowCamera, asked after every frame by SmoothCameraFollow, says whether the camera may
// follow the ball, and starts the end-of-track view (once per roll) when the thrown ball has taken
// the camera beyond z = 80.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"
#include "game/lane/lane_rules.h"
#include "game/lane/lane_types.h"
#include "game/lane/singleton_component.h"

namespace lb {

class Bowling_CameraController : public SingletonComponent<Bowling_CameraController> {
 public:
  static constexpr float CameraYOffsetForBallFollow = 17.4f;
  static constexpr float CameraYAngleForBallFollow = 23.0f;
  static constexpr float CameraYOffsetForBallEndTrack = 25.0f;
  static constexpr float EndTrackZ = 80.0f;
  static constexpr float OpeningSeconds = 5.0f;
  static constexpr float ResetSeconds = 2.0f;

  ObjectRef pins;  // the object that stands for the pin deck
  lb::MovementType MovementType = lb::MovementType::Idle;
  lb::CameraFollowType CameraFollowType = lb::CameraFollowType::ResettingToIdle;
  ObjectRef Ball;
  bool BallIsThrown = false;

  void MoveCamera(const Vec3& targetPos, float time, std::function<void()> onStartMove,
                  std::function<void()> onFinishMove);
  void RotateCamera(const Vec3& targetRotation, float time, std::function<void()> onStartRotate,
                    std::function<void()> onFinishRotate);
  void ResetCameraAtThrow();
  void ResetCameraForOpponentTurn();
  bool CanFollowCamera();

  static constexpr Vec3 ThrowingViewpoint() { return {21.4f, CameraYOffsetForBallFollow, -104.6f}; }
  static constexpr Vec3 ThrowingAngles() { return {CameraYAngleForBallFollow, 0.0f, 0.0f}; }
  static constexpr Vec3 EndTrackViewpoint() { return {21.4f, CameraYOffsetForBallEndTrack, 70.0f}; }
  static constexpr Vec3 OpeningStart() { return {-50.0f, 34.0f, 22.0f}; }

 protected:
  void Start() override;

 private:
  void OnGameStartCameraMove();
  void OnEndTrackSetCamera();
  void OnOpeningFlightDone();

  Vec3 _ballStartPos{lane_rules::kCenterX, lane_rules::kBallStartY, lane_rules::kBallStartZ};
  Vec3 _ballMultiplayerPos{26.1f, 22.0f, -118.67f};
  Vec3 _ballMultiplayerRotation{16.7f, -10.9f, -0.0f};
  TweenHandle _cameraMoveTween;
  TweenHandle _cameraRotateTween;
};

}  // namespace lb
