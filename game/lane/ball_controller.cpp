/*
 * Carries a ball from touch to throw and through the end of its roll. A press records the starting
 * pose, drags settle on one gesture and move the ball from that pose, and a fast upward drag calls
 * ThrowBall. The camera controller holds the state shared by these steps: MovementType is the
 * gesture of the current press, and BallIsThrown blocks further drags and turns on the boundary
 * check in Update. SetBallIdleAtThrow must run once the ball has arrived, as it sets the camera to
 * Idle, without which drags are ignored.
 */
#include "game/lane/ball_controller.h"

#include <cmath>

#include "engine/core/trace.h"
#include "engine/graphics/render_system.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_components.h"
#include "game/audio/sound_manager.h"
#include "game/data/general_data_manager.h"
#include "game/lane/ball_select_panel_controller.h"
#include "game/lane/bowling_ball_automatic_throw.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/count_pins_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/lane_rules.h"
#include "game/lane/scene_object_controller.h"
#include "game/lane/spin_direction_controller.h"
#include "game/scoring/score_board_controller.h"

namespace lb {
namespace {

constexpr float kDeadZonePixels = 5.0f;
// Sideways scale: a drag of 100 px to the right is 2 lane units and, at 25 degrees per unit, turns
// the roll angle by -50 degrees.
constexpr float kPixelsPerUnit = 50.0f;
constexpr float kRollDegreesPerUnit = 25.0f;
constexpr float kSwingPixelsPerUnit = 100.0f;

// Without a render system the height is taken as 1920, which puts the flick threshold at 128 px.
float ScreenHeight() {
  const RenderSystem* r = RenderSystem::Current();
  return r != nullptr ? static_cast<float>(r->viewportHeight()) : 1920.0f;
}

// Maps a yaw of 0 to 360 degrees onto -180 to 180, so 350 becomes -10.
float SignedYaw(float yaw) {
  return yaw > 180.0f ? yaw - 360.0f : yaw;
}

// Trace values to a fixed number of decimals, so the text does not show float noise.
double Rounded(float v, double scale) {
  return std::round(static_cast<double>(v) * scale) / scale;
}

}  // namespace

float BallController::LaunchForce(int ball_index) {
  return lane_rules::LaunchForce(ball_index);
}

// Looks the body up on first use and again whenever the reference is empty. The result can be
// null, so callers check it.
RigidBody* BallController::Body() {
  if (!_ballRigidBody) _ballRigidBody = gameObject().GetComponent<RigidBody>();
  return _ballRigidBody.get();
}

// The index is kept even without a body, since ThrowBall later uses it for the force and the
// record of used balls.
void BallController::SetBallMass(float mass, int index) {
  _ballIndex = index;
  if (RigidBody* rb = Body()) rb->SetMass(mass);
}

void BallController::ObjectManager(bool isLineEnable, bool isSpinEnable, bool isRotateEnable) {
  // The line belongs to this ball, while the spin and rotate aids belong to the scene. Those two
  // stay hidden during an automatic throw, whatever the caller asks for.
  const bool automatic = GamePlayManager::IsBallThrowAutomatic;
  GamePlayManager::EnableDisableObj(line, isLineEnable);
  if (SceneObjectController* scene = SceneObjectController::Inst()) {
    GamePlayManager::EnableDisableObj(scene->spinIndicator, isSpinEnable && !automatic);
    GamePlayManager::EnableDisableObj(scene->ballRotateObj, isRotateEnable && !automatic);
  }
}

Vec3 BallController::GetForwardPos(float diff) const {
  const Vec3 s = BallStartPos;
  const Vec3 p = s - transform().forward() * diff;
  // The ball rises as it swings away from its start, by k / (2 - 0.25k): k = 2 lifts it 1.33 and k
  // = 4 lifts it 4. The divisor reaches zero at k = 8; the drag handler's clamp to 4 units keeps
  // it at 1 or more.
  const float k = std::abs(s.z - p.z);
  return {p.x, p.y + k / (2.0f - 0.25f * k), p.z};
}

void BallController::OnEnable() {
  ObjectManager(false, false, false);
}
void BallController::OnDisable() {
  ObjectManager(false, false, false);
}

void BallController::Start() {
  if (RigidBody* rb = Body()) rb->SetUseGravity(false);
  if (auto* cam = Bowling_CameraController::Inst()) cam->BallIsThrown = false;
}

void BallController::OnPointerDown(const PointerEvent& event) {
  const GamePlayController* flow = GamePlayController::Inst();
  if (GamePlayManager::IsBallThrowAutomatic || (flow != nullptr && flow->IsTimeOut)) return;
  const auto* cam = Bowling_CameraController::Inst();
  // The start pose is left alone during a roll, because OnTimeFinishedResetBall puts the ball back
  // at BallStartPos.
  if (cam == nullptr || !cam->BallIsThrown) {
    _dragStart = event.position;
    BallStartPos = transform().position();
    _ballStartRotation = transform().localEulerAngles();
  }
  _lastMousePos = event.position;
}

void BallController::OnPointerDrag(const PointerEvent& event) {
  GamePlayController* flow = GamePlayController::Inst();
  Bowling_CameraController* cam = Bowling_CameraController::Inst();
  if (cam == nullptr) return;
  if (GamePlayManager::IsBallThrowAutomatic || (flow != nullptr && flow->IsTimeOut) ||
      cam->BallIsThrown || cam->CameraFollowType != CameraFollowType::Idle) {
    return;
  }
  const Vec2 pos = event.position;
  // Decide the gesture once per press.
  if (cam->MovementType == MovementType::Idle && glm::length(pos - _dragStart) > kDeadZonePixels) {
    const float dx = std::abs(pos.x - _dragStart.x);
    const float dy = std::abs(pos.y - _dragStart.y);
    cam->MovementType = dy > dx ? MovementType::Forward : MovementType::Side;
  }
  // The tutorial lets through one kind of gesture at a time.
  const int tutorial = flow != nullptr ? flow->TutorialIndex : -1;
  // Step 0 accepts Side, step 1 accepts Forward and step 2 accepts neither. `_isDone` records that
  // a drag was accepted, which OnPointerUp needs before it calls StartTutorial.
  switch (tutorial) {
    case -1:
      _isDone = true;
      break;
    case 0:
      if (cam->MovementType != MovementType::Side) return;
      break;
    case 1:
      if (cam->MovementType != MovementType::Forward) return;
      break;
    case 2:
      return;
    default:
      break;
  }
  const bool tutorial_played = data::GeneralDataManager::IsTutorialPlayed();
  if (cam->MovementType == MovementType::Forward) {
    _isDone = true;
    // Pulling down 200 px gives d = 2 and moves the ball 2 units back along its forward; pushing
    // up gives a negative d. The clamp is reached at 400 px.
    const float d = Clamp((_dragStart.y - pos.y) / kSwingPixelsPerUnit, -4.0f, 4.0f);
    transform().SetPosition(GetForwardPos(d));
    ObjectManager(false, tutorial_played, false);
  } else if (cam->MovementType == MovementType::Side) {
    _isDone = true;
    const float a = (pos.x - _dragStart.x) / kPixelsPerUnit;
    // Both position and roll are computed from the pose at the press, not from the last event, so
    // errors do not build up over a long drag.
    const float x =
        Clamp(BallStartPos.x + a, GamePlayManager::MinXForDrag, GamePlayManager::MaxXForDrag);
    transform().SetPosition({x, BallStartPos.y, BallStartPos.z});
    transform().SetEulerAngles({_ballStartRotation.x, _ballStartRotation.y,
                                _ballStartRotation.z - kRollDegreesPerUnit * a});
    ObjectManager(true, false, tutorial_played);
  }
  // The flick: fast upwards between two drag events.
  if (!cam->BallIsThrown && cam->MovementType == MovementType::Forward && tutorial_played &&
      pos.y > _lastMousePos.y && glm::length(pos - _lastMousePos) > ScreenHeight() / 15.0f) {
    ThrowBall();
  }
  _lastMousePos = pos;
}

void BallController::OnPointerUp(const PointerEvent&) {
  GamePlayController* flow = GamePlayController::Inst();
  Bowling_CameraController* cam = Bowling_CameraController::Inst();
  if (GamePlayManager::IsBallThrowAutomatic || (flow != nullptr && flow->IsTimeOut) ||
      cam == nullptr)
    return;
  // A swing that ended without a flick puts the ball back where the press found it.
  if (!cam->BallIsThrown && cam->MovementType == MovementType::Forward)
    transform().SetPosition(BallStartPos);
  if (_isDone && flow != nullptr) flow->StartTutorial();
  _isDone = false;
  cam->MovementType = MovementType::Idle;
  if (cam->BallIsThrown) return;
  // Read after StartTutorial, so a change of step made there already decides which aids appear.
  const int tutorial = flow != nullptr ? flow->TutorialIndex : -1;
  ObjectManager(true, false, tutorial > 1 ? true : data::GeneralDataManager::IsTutorialPlayed());
}

void BallController::ThrowBall() {
  GamePlayController* flow = GamePlayController::Inst();
  if (flow != nullptr && flow->IsTimeOut) return;
  if (flow != nullptr) {
    flow->UsedBall.push_back(_ballIndex);
    // The list is emptied on the second throw, so it holds at most one ball between throws.
    if (flow->UsedBall.size() == 2) flow->UsedBall.clear();
  }
  if (audio::SoundManager* sound = audio::SoundManager::Inst())
    sound->Play("BallRoll", false, 0.0f);
  if (flow != nullptr) flow->StopTimeSliderAnimation();
  if (ScoreBoardController* board = ScoreBoardController::Inst())
    board->HideAnimation(nullptr, 0.0f);
  if (BallSelectPanelController* panel = BallSelectPanelController::Inst())
    panel->DisableBallSelectButton();
  // Set before the launch so that later drags are ignored and Update starts watching the side
  // boundaries.
  if (auto* cam = Bowling_CameraController::Inst()) cam->BallIsThrown = true;

  RigidBody* rb = Body();
  const float force = LaunchForce(_ballIndex);
  // The spin is taken before the aids are hidden below. With no indicator in the scene, a player's
  // throw gets no spin.
  float spin = 0.0f;
  if (GamePlayManager::IsBallThrowAutomatic) {
    spin = GamePlayManager::GetRandomTorque();
  } else if (const auto* indicator = FindObjectOfType<SpinDirectionController>()) {
    spin = GamePlayManager::GetSpin(indicator->GetCurrentAngle());
  }
  if (rb != nullptr) {
    // Gravity has been off since Start to hold the ball in its aiming place, so it is turned on
    // together with the push.
    rb->WakeUp();
    rb->SetUseGravity(true);
    rb->AddForce(transform().forward() * force, ForceMode::kForce);
  }
  ObjectManager(false, false, false);
  Trace::Emit("throw", Json{{"slot", _ballIndex},
                            {"mass", rb != nullptr ? rb->mass() : 0.0f},
                            {"force", force},
                            {"spin", Rounded(spin, 100.0)},
                            {"x", Rounded(transform().position().x, 1000.0)},
                            {"yaw", Rounded(SignedYaw(transform().eulerAngles().y), 1000.0)}});
  StartRoutine(LockRotationThenSpin(spin));
}

Routine BallController::LockRotationThenSpin(float spin) {
  if (RigidBody* rb = Body()) rb->FreezeRotation(true);
  co_await WaitForSeconds{lane_rules::kLaunchRotationLockSeconds};
  // The body is fetched again after the wait instead of reusing a pointer from before it.
  if (RigidBody* rb = Body()) {
    rb->FreezeRotation(false);
    // The spin about the lane's axis, applied as the lock lets go so that it takes effect.
    rb->AddTorque({0.0f, 0.0f, spin}, ForceMode::kForce);
  }
}

void BallController::SetBallIdleAtThrow() {
  if (GamePlayController* flow = GamePlayController::Inst()) flow->StartTutorial();
  // The animation has to stop before the position is recorded; otherwise it could still move the
  // ball away from BallStartPos.
  StopArrivalAnimation();
  BallStartPos = transform().position();
  if (auto* cam = Bowling_CameraController::Inst()) cam->CameraFollowType = CameraFollowType::Idle;
  ObjectManager(true, false, data::GeneralDataManager::IsTutorialPlayed());
  // The computer's throw starts from here, once the ball is in place and the camera is Idle.
  if (GamePlayManager::IsBallThrowAutomatic) {
    if (Bowling_BallAutomaticThrow* thrower = Bowling_BallAutomaticThrow::Instance())
      thrower->ThrowBallAutomatic();
  }
}

void BallController::StopArrivalAnimation() {
  if (arrival_stopper) arrival_stopper();
}

void BallController::Ball_Reset() {
  ObjectManager(true, false, true);
  World::Current().Destroy(&gameObject());
}

void BallController::OnTimeFinishedResetBall() {
  ObjectManager(false, false, false);
  if (auto* sphere = gameObject().GetComponent<SphereCollider>()) sphere->SetEnabled(false);
  if (auto* cam = Bowling_CameraController::Inst()) {
    cam->CameraFollowType = CameraFollowType::Idle;
    cam->BallIsThrown = false;
  }
  transform().SetPosition(BallStartPos);
  // With its collider off the ball would fall through the lane, so gravity goes off too. Clearing
  // both velocities keeps it from drifting away from the start position.
  if (RigidBody* rb = Body()) {
    rb->SetUseGravity(false);
    rb->SetVelocity(Vec3(0.0f));
    rb->SetAngularVelocity(Vec3(0.0f));
  }
}

void BallController::Update() {
  Bowling_CameraController* cam = Bowling_CameraController::Inst();
  if (cam == nullptr || !cam->BallIsThrown) return;
  const float x = transform().position().x;
  if (x < GamePlayManager::MinXBoundary || x > GamePlayManager::MaxXBoundary) {
    // Clearing the flag first makes the next frames return early, so one roll off the side starts
    // one count.
    cam->BallIsThrown = false;
    if (CountPinsController* counter = CountPinsController::Inst()) counter->BeginCount("side");
  }
}

}  // namespace lb
