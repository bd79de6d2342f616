#include "game/lane/ball_rotate_sprite_controller.h"

#include "engine/graphics/scene_components.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/lane/ball_controller.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/game_play_controller.h"

namespace lb {
namespace {

int TutorialIndex() {
  const GamePlayController* flow = GamePlayController::Inst();
  return flow != nullptr ? flow->TutorialIndex : -1;
}

bool NoDragUnderWay() {
  const Bowling_CameraController* cam = Bowling_CameraController::Inst();
  return cam == nullptr || cam->MovementType == MovementType::Idle;
}

}  // namespace

void BallRotateSpriteController::OnPointerDown(const PointerEvent&) {
  const int t = TutorialIndex();
  if ((t == 2 || t == -1) && NoDragUnderWay()) _isClickedImage = true;
}

void BallRotateSpriteController::OnPointerDrag(const PointerEvent&) {
  const int t = TutorialIndex();
  if (t == 2 || t == -1) _isClickedImage = NoDragUnderWay();
}

void BallRotateSpriteController::OnPointerUp(const PointerEvent&) {
  if (TutorialIndex() == 2) {
    if (GamePlayController* flow = GamePlayController::Inst()) flow->StartTutorial();
  }
  _isClickedImage = false;
}

void BallRotateSpriteController::Update() {
  if (!_ball) {
    if (BallController* ball = World::Current().FindObjectOfType<BallController>())
      _ball = ball->gameObject().ref();
  }
  const GameObject* ball = _ball.get();
  if (ball == nullptr) return;
  const Transform& b = ball->transform();
  const Vec3 f = b.forward();
  const Vec3 p = b.position();
  transform().SetPosition({p.x - DistanceFromBall * f.x, 2.0f, p.z - DistanceFromBall * f.z});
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
