// BallController: turns the player's touches on the ball into a throw, launches the ball, ends a
// roll that leaves the lane sideways, and shows and hides the aiming aids around the ball.
//
// One per ball (every ball is a fresh copy of the ball template). Before the throw the player drags
// sideways to choose the line (50 px per lane unit, clamped to the aiming range while the ball's
// roll angle follows the whole drag), pulls it along the lane to swing it, and flicks upwards (more
// than a fifteenth of the screen height between two drag events) to throw. Input is ignored while
// the throw belongs to the computer or the turn has timed out.
//
// The throw applies the slot's force (28000, 30000, 32000) along the ball's forward as a force over
// one physics step, locks the ball's rotation for 0.3 s, and applies the spin torque (0, 0, s)
// about the lane axis when that lock is released, so the spin takes effect (applied together with
// the lock, the lock would cancel it).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/ref.h"
#include "engine/time/routine.h"
#include "game/lane/singleton_component.h"

namespace lb {

class RigidBody;

class BallController : public SingletonComponent<BallController> {
 public:
  ObjectRef line;  // the aim line, a child of the ball
  Vec3 BallStartPos{0.0f};

  void SetBallMass(float mass, int index);
  void ObjectManager(bool isLineEnable, bool isSpinEnable, bool isRotateEnable);
  Vec3 GetForwardPos(float diff) const;
  void ThrowBall();
  void SetBallIdleAtThrow();
  void Ball_Reset();
  void OnTimeFinishedResetBall();

  int ballIndex() const { return _ballIndex; }
  // Switches off the ball's arrival animation so it no longer drives the ball (set by the
  // template).
  std::function<void()> arrival_stopper;
  static float LaunchForce(int ball_index);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  RigidBody* Body();
  Routine LockRotationThenSpin(float spin);
  void StopArrivalAnimation();

  Ref<RigidBody> _ballRigidBody;
  Vec2 _dragStart{0.0f};
  Vec2 _lastMousePos{0.0f};
  Vec3 _ballStartRotation{0.0f};
  bool _isDone = false;
  int _ballIndex = 0;
};

}  // namespace lb
