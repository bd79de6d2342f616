// For lane tests: the person's ball ready to aim, picking the middle ball on the ball-select panel
// when the panel is open and takes a pick (as a tap on its button would).
#pragma once

#include "engine/anim/animator.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_select_panel_controller.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/game_play_manager.h"

namespace lb::test {

inline bool BallReady() {
  const auto* cam = Bowling_CameraController::Inst();
  return BallController::Inst() != nullptr && cam != nullptr &&
         cam->CameraFollowType == CameraFollowType::Idle && !cam->BallIsThrown;
}

// One step of waiting for the ball: taps the panel's middle ball when it is offered.
inline bool BallReadyPickingIfOffered() {
  if (BallReady()) return true;
  BallSelectPanelController* panel = BallSelectPanelController::Inst();
  if (panel == nullptr || GamePlayManager::IsBallThrowAutomatic || !panel->canClick()) return false;
  const Animator* animator = panel->selectBallAnimator.get();
  if (animator != nullptr && animator->GetCurrentStateInfo(0).IsName("Open")) panel->OnBallClick(1);
  return false;
}

}  // namespace lb::test
