/*
 * Moves the camera between the opening flight, the throwing view, the opponent's view and the end
 * of the lane, and starts turns when those moves finish. Start runs the flight, and
 * OnOpeningFlightDone either opens the player's turn or goes on to the opponent's view. The two
 * reset methods share one pattern: the move's end starts the turn and the rotation's end lets the
 * computer pick. CameraFollowType links the moves to CanFollowCamera, which refuses to follow
 * while a reset or the end-of-lane view is set.
 */
#include "game/lane/bowling_camera_controller.h"

#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "game/data/general_data_manager.h"
#include "game/lane/ball_select_panel_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_mf_manager.h"

namespace lb {
namespace {

void TraceMove(const char* move) {
  Trace::Emit("camera", Json{{"move", move}});
}

// The start of a turn, in the order each caller gives.
void StartTurn(bool timer_before_panels) {
  // Ball selection is started first and the turn animation last in both orders; the flag only
  // swaps the timer and the mini player panels. Without a flow controller nothing is started.
  GamePlayController* flow = GamePlayController::Inst();
  if (flow == nullptr) return;
  flow->StartSelectBall();
  if (timer_before_panels) {
    flow->RestartTimeSliderAnimation();
    if (IsTwoPlayerGame()) flow->SetMiniPlayerData(false);
  } else {
    if (IsTwoPlayerGame()) flow->SetMiniPlayerData(false);
    flow->RestartTimeSliderAnimation();
  }
  flow->PlayTurnAnimation();
}

// Both resets call this whoever is next, so the test here is what leaves a person's turn alone.
void AutoPickIfComputer() {
  if (!GamePlayManager::IsBallThrowAutomatic) return;
  if (BallSelectPanelController* panel =
          World::Current().FindObjectOfType<BallSelectPanelController>())
    panel->SelectBallAuto();
}

}  // namespace

void Bowling_CameraController::Start() {
  OnGameStartCameraMove();
}

// The previous move is killed first, so two tweens from here do not pull the position different
// ways. Rotation has its own handle and can be replaced while a move goes on. Empty callbacks are
// not attached.
void Bowling_CameraController::MoveCamera(const Vec3& targetPos, float time,
                                          std::function<void()> onStartMove,
                                          std::function<void()> onFinishMove) {
  _cameraMoveTween.Kill(false);
  _cameraMoveTween = TweenPosition(gameObject(), targetPos, time);
  if (onStartMove) _cameraMoveTween.OnStart(std::move(onStartMove));
  if (onFinishMove) _cameraMoveTween.OnComplete(std::move(onFinishMove));
}

void Bowling_CameraController::RotateCamera(const Vec3& targetRotation, float time,
                                            std::function<void()> onStartRotate,
                                            std::function<void()> onFinishRotate) {
  _cameraRotateTween.Kill(false);
  _cameraRotateTween = TweenEulerAngles(gameObject(), targetRotation, time);
  if (onStartRotate) _cameraRotateTween.OnStart(std::move(onStartRotate));
  if (onFinishRotate) _cameraRotateTween.OnComplete(std::move(onFinishRotate));
}

void Bowling_CameraController::OnGameStartCameraMove() {
  if (IsTwoPlayerGame()) {
    // Draws 0, 1 or 2, so the opponent starts in about one match in three. The player number and
    // the automatic flag are both set from this one result and must agree.
    const bool opponent_first = Random::Global().Range(0, 3) == 2;
    if (ScoreMfManager* match = ScoreMfManager::Inst())
      match->CurrentPlayerNumber = opponent_first ? 2 : 1;
    GamePlayManager::IsBallThrowAutomatic = opponent_first;
    Trace::Emit("first_thrower", Json{{"player", opponent_first ? 2 : 1}});
  } else {
    // The flag is static and outlives a scene, so a value left from an earlier match has to be
    // cleared.
    GamePlayManager::IsBallThrowAutomatic = false;
  }
  // Placed at the path's first point at once, so the camera does not wait elsewhere for the
  // tween's first update.
  transform().SetPosition(OpeningStart());
  TraceMove("opening");
  Ref<Bowling_CameraController> self(this);
  // This path tween is not kept in _cameraMoveTween, so a later MoveCamera call does not stop it.
  TweenPath(gameObject(),
            {OpeningStart(),
             {2.0f, 34.0f, 90.0f},
             {_ballStartPos.x, CameraYOffsetForBallFollow, -104.6f}},
            OpeningSeconds, 10)
      .OnStart([self] {
        if (Bowling_CameraController* cam = self.get())
          cam->CameraFollowType = lb::CameraFollowType::ResettingToIdle;
      })
      .OnUpdate([self] {
        Bowling_CameraController* cam = self.get();
        if (cam == nullptr) return;
        const GameObject* target = cam->pins.get();
        if (target == nullptr) return;
        const Vec3 to = target->transform().position() - cam->transform().position();
        // A direction of almost no length gives no usable rotation, so the camera keeps its facing
        // when it is within 0.0001 units of the target.
        if (glm::dot(to, to) > 1e-8f) cam->transform().SetRotation(LookRotation(to, kUp));
      })
      .OnComplete([self] {
        if (Bowling_CameraController* cam = self.get()) cam->OnOpeningFlightDone();
      });
  _cameraRotateTween.Kill(false);
  // Begins 2 s after the call and ends at 5.1 s, leaving the camera at the throwing angles. It
  // sits in the rotation handle, so RotateCamera can replace it.
  _cameraRotateTween = TweenEulerAngles(gameObject(), ThrowingAngles(), 3.1f).SetDelay(2.0f);
}

void Bowling_CameraController::OnOpeningFlightDone() {
  if (GamePlayManager::IsBallThrowAutomatic) {
    // The reset starts the turn itself when its move ends, so this branch returns before the steps
    // below, which would otherwise run as well.
    Invoke("ResetCameraForOpponentTurn", 0.5f, [this] { ResetCameraForOpponentTurn(); });
    return;
  }
  GamePlayController* flow = GamePlayController::Inst();
  if (flow == nullptr) return;
  // Until the tutorial has been played, a ball is generated directly and the select panel is not
  // opened.
  if (data::GeneralDataManager::IsTutorialPlayed()) {
    flow->StartSelectBall();
  } else {
    GamePlayController::GenerateBallForTutorial();
  }
  if (IsTwoPlayerGame()) flow->SetMiniPlayerData(false);
  flow->RestartTimeSliderAnimation();
  flow->PlayTurnAnimation();
}

// More than a question: once a thrown ball has taken the camera past EndTrackZ, this call also
// starts the end-of-lane move. Callers should expect the camera's state to change.
bool Bowling_CameraController::CanFollowCamera() {
  if (BallIsThrown) {
    if (transform().position().z > EndTrackZ &&
        CameraFollowType != lb::CameraFollowType::OnBallReachEndTrack) {
      // Set before the move starts, so the next call fails the test above and does not start the
      // move again.
      CameraFollowType = lb::CameraFollowType::OnBallReachEndTrack;
      OnEndTrackSetCamera();
    }
  }
  // Before the throw, a forward drag leaves the camera where it is, and so does the computer's
  // ball in a match against the CPU. After the throw neither case applies.
  if (!BallIsThrown && MovementType == lb::MovementType::Forward) return false;
  if (CameraFollowType == lb::CameraFollowType::OnBallReachEndTrack ||
      CameraFollowType == lb::CameraFollowType::ResettingToIdle) {
    return false;
  }
  if (GamePlayManager::IsBallThrowAutomatic && CurrentGameType() == GamePlayType::MultiPlayerCPU &&
      !BallIsThrown) {
    return false;
  }
  return static_cast<bool>(Ball);
}

// Move and rotation both take 2 s, so the camera reaches its place and its angles together.
void Bowling_CameraController::OnEndTrackSetCamera() {
  TraceMove("end_track");
  Ref<Bowling_CameraController> self(this);
  RotateCamera(
      ThrowingAngles(), 2.0f,
      [self] {
        if (Bowling_CameraController* cam = self.get())
          cam->CameraFollowType = lb::CameraFollowType::OnBallReachEndTrack;
      },
      nullptr);
  MoveCamera(EndTrackViewpoint(), 2.0f, nullptr, nullptr);
}

// The computer's pick is tied to the rotation and the turn's start to the move, both ResetSeconds
// long. Which callback comes first matters little, as the pick waits at least 1 s more before
// choosing a ball.
void Bowling_CameraController::ResetCameraAtThrow() {
  TraceMove("throw");
  Ref<Bowling_CameraController> self(this);
  MoveCamera(
      ThrowingViewpoint(), ResetSeconds,
      [self] {
        if (Bowling_CameraController* cam = self.get())
          cam->CameraFollowType = lb::CameraFollowType::ResettingToIdle;
      },
      [] { StartTurn(false); });
  RotateCamera(ThrowingAngles(), ResetSeconds, nullptr, [] { AutoPickIfComputer(); });
}

// Differs from ResetCameraAtThrow in its viewpoint and angles, and in restarting the timer before
// the mini player panels are set.
void Bowling_CameraController::ResetCameraForOpponentTurn() {
  TraceMove("opponent");
  Ref<Bowling_CameraController> self(this);
  MoveCamera(
      _ballMultiplayerPos, ResetSeconds,
      [self] {
        if (Bowling_CameraController* cam = self.get())
          cam->CameraFollowType = lb::CameraFollowType::ResettingToIdle;
      },
      [] { StartTurn(true); });
  RotateCamera(_ballMultiplayerRotation, ResetSeconds, nullptr, [] { AutoPickIfComputer(); });
}

}  // namespace lb
