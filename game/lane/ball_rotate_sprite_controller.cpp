/*
 * Turns pointer events on the handle into one held flag, which CanRotateBall reports, and sets the
 * handle behind the ball on each update. A press or drag can raise the flag at tutorial index 2 or
 * -1, the value also used when there is no flow controller, and then only while the camera rig is
 * Idle or absent.
 */
#include "game/lane/ball_rotate_sprite_controller.h"

#include "game/lane/aid_placement.h"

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

// Works the flag out again on each drag event, so a hold ends once the rig's movement type is no
// longer Idle.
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
  const Transform* ball = FindBallForAid(_ball);
  if (ball == nullptr) return;
  const Vec3 f = ball->forward();
  const Vec3 p = ball->position();
  // A ball at z = -100 facing straight along +z puts the handle at z = -103.
  transform().SetPosition({p.x - DistanceFromBall * f.x, 2.0f, p.z - DistanceFromBall * f.z});
  OrientAidToBall(transform(), *ball);
}

}  // namespace lb
