/*
 * Drives the pointer's swing with an endless tween and publishes its angle, while Update keeps the
 * whole aid placed and turned to match the ball. The swing lives from OnEnable to OnDisable; the
 * last angle stays readable after it stops.
 */
#include "game/lane/spin_direction_controller.h"

#include "game/lane/aid_placement.h"

#include "engine/graphics/scene_components.h"
#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/lane/ball_controller.h"

namespace lb {

void SpinDirectionController::OnEnable() {
  GameObject* pointer = indicator.get();
  if (pointer == nullptr) return;
  const Vec3 e = pointer->transform().localEulerAngles();
  pointer->transform().SetLocalEulerAngles({e.x, e.y, -MaxAngle});
  _indicatorMoveTween.Kill(false);
  // Read back instead of storing -30 directly, because the engine reports it as 330 and
  // GetCurrentAngle promises [0, 360), the form GetSpin folds.
  _currentAngle = pointer->transform().localEulerAngles().z;
  ObjectRef ref = pointer->ref();
  _indicatorMoveTween = TweenLocalEulerAngles(*pointer, {e.x, e.y, MaxAngle}, 0.75f)
                            .SetEase(Ease::kLinear)
                            .SetLoops(-1, LoopType::kYoyo)
                            .OnUpdate([this, ref] {
                              // The pointer is looked up on each step because it may be gone, but
                              // this component is captured directly, so the tween must not outlive
                              // it; the kill in OnDisable ends it.
                              if (const GameObject* p = ref.get())
                                _currentAngle = p->transform().localEulerAngles().z;
                            });
}

void SpinDirectionController::OnDisable() {
  _indicatorMoveTween.Kill(false);
}

void SpinDirectionController::Update() {
  const Transform* ball = FindBallForAid(_ball);
  if (ball == nullptr) return;
  // The distance is negative, so adding it along forward goes backwards: a ball at z = -86 facing
  // +z puts the aid at -87.
  transform().SetPosition(ball->position() + ball->forward() * DistanceFromBall);
  OrientAidToBall(transform(), *ball);
}

}  // namespace lb
