/*
 * Maps the three panel slots to variants of the chosen design and turns a click or the computer's
 * delayed choice into a new ball. Enabling the component fills the slot records and pictures, and
 * later picks read those records. Both kinds of pick end in OnBallSelect, which closes the panel,
 * destroys the current ball and asks the spawner for the next. The flow controller's UsedBall list
 * decides which buttons are hidden and which slots the computer may take; this code reads it and
 * does not change it.
 */
#include "game/lane/ball_select_panel_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_spawner.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/lane_rules.h"
#include "game/lane/looks_choice.h"

namespace lb {
namespace {

bool IsUsed(const std::vector<int>& used, int slot) {
  return std::find(used.begin(), used.end(), slot) != used.end();
}

// Points into the flow controller's own list rather than a copy, so use it at once and do not keep
// it. Null means there is no flow controller, which callers treat as nothing used.
const std::vector<int>* UsedBall() {
  GamePlayController* flow = GamePlayController::Inst();
  return flow != nullptr ? &flow->UsedBall : nullptr;
}

}  // namespace

float BallSelectPanelController::MassForSlot(int slot) {
  return lane_rules::BallMass(slot);
}

// The button's own image is also the fallback when the child exists but carries no image. The
// result is null if the button is gone.
ui::Image* BallSelectPanelController::PictureOf(const ObjectRef& button) {
  GameObject* o = button.get();
  if (o == nullptr) return nullptr;
  if (GameObject* picture = o->Find("Picture")) {
    if (auto* image = picture->GetComponent<ui::Image>()) return image;
  }
  return o->GetComponent<ui::Image>();
}

void BallSelectPanelController::OnEnable() {
  // Whole designs are counted, so a leftover picture or two is ignored: 10 sprites give 3 designs.
  // With design 2 the slots then get variants 6, 7 and 8.
  const size_t designs = ballSprites.size() / kSlots;
  const int design = CurrentBallDesign(designs);
  for (int k = 0; k < kSlots; ++k)
    _ballClasses[static_cast<size_t>(k)].BallNumber = kSlots * design + k;
  // The ball picked here is made a moment later: its cover is painted meanwhile, not in the frame
  // that first shows it.
  if (const BallSpawner* spawner = BallSpawner::Inst())
    for (const BallClass& ball : _ballClasses) spawner->PaintCoverAhead(ball.BallNumber);
  // A variant number outside the list gives null, and the button then keeps the picture it has.
  // The pointer leads into ballSprites, so it must not outlive a change to that vector.
  auto sprite_for = [this](int number) -> const ui::Sprite* {
    if (number < 0 || static_cast<size_t>(number) >= ballSprites.size()) return nullptr;
    return &ballSprites[static_cast<size_t>(number)];
  };
  for (size_t i = 0; i < ballsImage.size(); ++i) {
    ui::Image* image = PictureOf(ballsImage[i]);
    if (image == nullptr) continue;
    for (const BallClass& ball : _ballClasses) {
      if (ball.Index != static_cast<int>(i)) continue;
      if (const ui::Sprite* sprite = sprite_for(ball.BallNumber)) image->SetSprite(*sprite);
    }
  }
  // The ball-select button shows the design's middle ball.
  if (GameObject* button = ballSelectButton.get()) {
    if (GameObject* picture = button->Find("Picture")) {
      auto* image = picture->GetComponent<ui::Image>();
      const ui::Sprite* sprite = sprite_for(_ballClasses[1].BallNumber);
      if (image != nullptr && sprite != nullptr) image->SetSprite(*sprite);
    }
  }
}

void BallSelectPanelController::SetBallOnComplete() {
  static const std::vector<int> kNone;
  const std::vector<int>* used = UsedBall();
  for (size_t i = 0; i < ballsImage.size(); ++i) {
    GamePlayManager::EnableDisableObj(
        ballsImage[i], !IsUsed(used != nullptr ? *used : kNone, static_cast<int>(i)));
  }
}

// A bad slot number returns before _canClick is cleared, so it does not lock the panel against the
// next valid click.
void BallSelectPanelController::OnBallClick(int number) {
  if (GamePlayManager::IsBallThrowAutomatic || !_canClick) return;
  if (number < 0 || number >= kSlots) {
    log::Warning("ball panel: no ball slot " + std::to_string(number));
    return;
  }
  _canClick = false;
  OnBallSelect(number);
}

void BallSelectPanelController::OnBallSelect(int number) {
  if (GamePlayController* flow = GamePlayController::Inst()) {
    flow->HideSelectBall();
  } else {
    ClosePanel();
  }
  // CanFollowCamera refuses while the type is ResettingToIdle, so the rig does not follow a ball
  // during the swap.
  if (auto* cam = Bowling_CameraController::Inst())
    cam->CameraFollowType = CameraFollowType::ResettingToIdle;
  if (BallController* ball = BallController::Inst()) World::Current().Destroy(&ball->gameObject());
  // The slot is turned into its variant through the records: with design 2, slot 1 spawns variant
  // 7 with slot 1's mass. The slot number itself goes along as well, because the launch force
  // depends on it.
  int variant = number;
  for (const BallClass& ball : _ballClasses) {
    if (ball.Index == number) variant = ball.BallNumber;
  }
  if (BallSpawner* spawner = BallSpawner::Inst())
    spawner->SpawnItem({variant, number, MassForSlot(number)});
}

void BallSelectPanelController::OnBallSelectButtonClick() {
  if (GamePlayManager::IsBallThrowAutomatic) return;
  if (GamePlayController* flow = GamePlayController::Inst()) flow->StartSelectBall();
}

void BallSelectPanelController::SelectBallAuto() {
  if (!_autoPick.IsNull()) StopRoutine(_autoPick);
  _autoPick = StartRoutine(AutoPick());
}

// A stored handle alone is not enough, since the routine may have been stopped elsewhere, so the
// scheduler is asked too.
bool BallSelectPanelController::isAutoPickWaiting() const {
  return !_autoPick.IsNull() && RoutineScheduler::HasCurrent() &&
         RoutineScheduler::Current().IsRunning(_autoPick);
}

Routine BallSelectPanelController::AutoPick() {
  co_await WaitForSeconds{Random::Global().Range(1.0f, 3.0f)};
  static const std::vector<int> kNone;
  // The list is read after the wait, so slots marked as used meanwhile count. No further wait
  // follows, which keeps the reference from being held across frames.
  const std::vector<int>* found = UsedBall();
  const std::vector<int>& used = found != nullptr ? *found : kNone;
  bool any_free = false;
  for (int slot = 0; slot < kSlots; ++slot) any_free = any_free || !IsUsed(used, slot);
  if (!any_free) log::Warning("ball panel: every slot is listed as used; the computer takes any");
  // Draws again until a free slot comes up, which gives free slots equal chances. Without the
  // any_free test the loop would never end when slots 0, 1 and 2 are all used.
  int slot = Random::Global().Range(0, kSlots);
  while (any_free && IsUsed(used, slot)) slot = Random::Global().Range(0, kSlots);
  // Cleared before the pick, so isAutoPickWaiting is already false for whatever OnBallSelect
  // calls.
  _autoPick = {};
  OnBallSelect(slot);
}

// Clicks are allowed again even on the computer's turn; OnBallClick checks the turn for itself,
// and the button stays hidden then.
void BallSelectPanelController::EnableBallSelectButton() {
  _canClick = true;
  GamePlayManager::EnableDisableObj(ballSelectButton, !GamePlayManager::IsBallThrowAutomatic);
}

void BallSelectPanelController::DisableBallSelectButton() {
  GamePlayManager::EnableDisableObj(ballSelectButton, false);
}

void BallSelectPanelController::OpenPanel() {
  if (Animator* animator = selectBallAnimator.get()) animator->SetTrigger("SelectStart");
}

void BallSelectPanelController::ClosePanel() {
  if (Animator* animator = selectBallAnimator.get()) animator->SetTrigger("SelectFinish");
}

}  // namespace lb
