#include "game/lane/spin_direction_controller.h"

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
  _currentAngle = pointer->transform().localEulerAngles().z;
  ObjectRef ref = pointer->ref();
  _indicatorMoveTween = TweenLocalEulerAngles(*pointer, {e.x, e.y, MaxAngle}, 0.75f)
                            .SetEase(Ease::kLinear)
                            .SetLoops(-1, LoopType::kYoyo)
                            .OnUpdate([this, ref] {
                              if (const GameObject* p = ref.get())
                                _currentAngle = p->transform().localEulerAngles().z;
                            });
}

void SpinDirectionController::OnDisable() {
  _indicatorMoveTween.Kill(false);
}

void SpinDirectionController::Update() {
  if (!_ball) {
    if (BallController* ball = World::Current().FindObjectOfType<BallController>())
      _ball = ball->gameObject().ref();
  }
  const GameObject* ball = _ball.get();
  if (ball == nullptr) return;
  const Transform& b = ball->transform();
  transform().SetPosition(b.position() + b.forward() * DistanceFromBall);
  const Vec3 mine = transform().eulerAngles();
  const Vec3 theirs = b.eulerAngles();
  const Vec3 d = mine - theirs;
  if (glm::dot(d, d) >= 1e-10f) {
    const CameraComponent* cam = CameraComponent::Main();
    const float pitch = cam != nullptr ? cam->transform().eulerAngles().x : 0.0f;
    transform().SetEulerAngles({pitch, theirs.y, 0.0f});
  }
}

}  // namespace lb
