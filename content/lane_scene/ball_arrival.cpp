#include "content/lane_scene/ball_arrival.h"

#include "content/lane/lane_layout.h"
#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "game/lane/ball_controller.h"

namespace lb::content {

void BallArrival::Start() {
  GameObject& ball = gameObject();
  const Vec3 rest = lane::kBallRestPosition;
  const Vec3 from{rest.x + 12.0f, rest.y, rest.z};
  ball.transform().SetPosition(from);
  ObjectRef ref = ball.ref();
  const float roll_per_unit = 360.0f / (2.0f * kPi * lane::kBallRadius);
  tween_ = TweenFloat(ball, 0.0f, 1.0f, kDuration,
                      [ref, from, rest, roll_per_unit](float t) {
                        GameObject* b = ref.get();
                        if (b == nullptr) return;
                        const Vec3 p = from + (rest - from) * t;
                        b->transform().SetPosition(p);
                        // Rolling towards -x turns the ball about the lane axis.
                        b->transform().SetEulerAngles({0.0f, 0.0f, (from.x - p.x) * roll_per_unit});
                      })
               .SetEase(Ease::kOutQuad)
               .OnComplete([ref] {
                 if (GameObject* b = ref.get()) {
                   if (auto* controller = b->GetComponent<BallController>())
                     controller->SetBallIdleAtThrow();
                 }
               });
}

void BallArrival::Stop() {
  tween_.Kill(false);
  SetEnabled(false);
}

}  // namespace lb::content
