/*
 * Gives the aiming aids a cached way to find the ball and a shared way to turn towards its line.
 * The caller owns the cache, so each aid can keep its own.
 */
#include "game/lane/aid_placement.h"

#include "engine/graphics/scene_components.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/lane/ball_controller.h"

namespace lb {

const Transform* FindBallForAid(ObjectRef& cache) {
  if (!cache) {
    if (BallController* ball = World::Current().FindObjectOfType<BallController>())
      cache = ball->gameObject().ref();
  }
  const GameObject* ball = cache.get();
  return ball != nullptr ? &ball->transform() : nullptr;
}

void OrientAidToBall(Transform& aid, const Transform& ball) {
  const Vec3 theirs = ball.eulerAngles();
  const Vec3 d = aid.eulerAngles() - theirs;
  // A squared length under 1e-10 means the angles differ by less than 0.00001 degrees, which
  // counts as equal.
  if (glm::dot(d, d) < 1e-10f) return;
  const CameraComponent* cam = CameraComponent::Main();
  const float pitch = cam != nullptr ? cam->transform().eulerAngles().x : 0.0f;
  aid.SetEulerAngles({pitch, theirs.y, 0.0f});
}

}  // namespace lb
