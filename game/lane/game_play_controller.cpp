#include "game/lane/game_play_controller.h"

#include "engine/object/game_object.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_spawner.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/pin_indicate_controller.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"
#include "game/lane/tutorial_flag.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_mf_manager.h"

namespace lb {

PinIndicateController* GamePlayController::GetCurrentPin() {
  GamePlayController* flow = Inst();
  if (flow == nullptr) return nullptr;
  const ScoreMfManager* match = ScoreMfManager::Inst();
  if (IsTwoPlayerGame() && match != nullptr && match->CurrentPlayerNumber != 1)
    return flow->opponentPin.get();
  return flow->playerPin.get();
}

void GamePlayController::Start() {
  StartSelectBall();
}

void GamePlayController::StartSelectBall() {
  // Until the ball-select panel exists the middle ball of the chosen design arrives by itself.
  GenerateBall(0, 1, 5.0f);
}

void GamePlayController::GenerateBall(int ball_number, int ball_index, float mass) {
  if (auto* cam = Bowling_CameraController::Inst())
    cam->CameraFollowType = CameraFollowType::ResettingToIdle;
  if (BallSpawner* spawner = BallSpawner::Inst())
    spawner->SpawnItem({ball_number, ball_index, mass});
}

void GamePlayController::StopTimeSliderAnimation() {}

void GamePlayController::StartTutorial() {
  if (IsTutorialPlayed()) return;
  ++TutorialIndex;
  if (TutorialIndex < 3) {
    for (size_t i = 0; i < tutorialObjs.size(); ++i) {
      if (GameObject* o = tutorialObjs[i].get()) o->SetActive(static_cast<int>(i) == TutorialIndex);
    }
    return;
  }
  for (size_t i = 0; i < tutorialObjs.size(); ++i) {
    if (GameObject* o = tutorialObjs[i].get()) o->SetActive(i == 3);
  }
  SetTutorialPlayed(true);
  TutorialIndex = -1;
}

void GamePlayController::ResetPin() {
  SceneObjectController* scene = SceneObjectController::Inst();
  if (scene == nullptr) return;
  for (size_t i = 0; i < scene->pins.size() && i < scene->allPins.size(); ++i) {
    Pins* p = scene->pins[i].get();
    if (p == nullptr) continue;
    if (p->PinHasFallen) {
      if (GameObject* o = scene->allPins[i].get()) o->SetActive(true);
    } else {
      p->Pins_Reset();
    }
  }
  for (const Ref<Pins>& ref : scene->pins) {
    if (Pins* p = ref.get()) p->Pins_Reset();
  }
  if (PinIndicateController* diagram = GetCurrentPin()) diagram->ResetPins();
}

void GamePlayController::ClearFallenPins() {
  SceneObjectController* scene = SceneObjectController::Inst();
  if (scene == nullptr) return;
  for (size_t i = 0; i < scene->pins.size() && i < scene->allPins.size(); ++i) {
    Pins* p = scene->pins[i].get();
    if (p == nullptr) continue;
    if (p->PinHasFallen) {
      if (GameObject* o = scene->allPins[i].get()) o->SetActive(false);
    } else {
      p->Pins_Reset();
    }
  }
}

Routine GamePlayController::ResetsGame(bool isAuto) {
  if (!isAuto) co_await WaitForSeconds{2.0f};
  // The rack: a frame ends after its second ball or a strike.
  bool all_down = true;
  if (const SceneObjectController* scene = SceneObjectController::Inst()) {
    for (const Ref<Pins>& ref : scene->pins) {
      const Pins* p = ref.get();
      if (p != nullptr && p->gameObject().activeInHierarchy() && !p->PinHasFallen) all_down = false;
    }
  }
  ++rolls_in_frame_;
  if (rolls_in_frame_ >= 2 || all_down) {
    rolls_in_frame_ = 0;
    UsedBall.clear();
    ResetPin();
  } else {
    ClearFallenPins();
  }
  if (BallController* ball = BallController::Inst()) ball->Ball_Reset();
  ResetForNextRound();
}

void GamePlayController::ResetForNextRound() {
  IsTimeOut = false;
  if (auto* cam = Bowling_CameraController::Inst()) cam->MovementType = MovementType::Idle;
  StartSelectBall();
}

}  // namespace lb
