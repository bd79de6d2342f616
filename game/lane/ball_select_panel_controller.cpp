#include "game/lane/ball_select_panel_controller.h"

#include "game/lane/game_play_manager.h"

namespace lb {

void BallSelectPanelController::DisableBallSelectButton() {
  GamePlayManager::EnableDisableObj(ballSelectButton, false);
}

void BallSelectPanelController::EnableBallSelectButton() {
  _canClick = true;
  GamePlayManager::EnableDisableObj(ballSelectButton, !GamePlayManager::IsBallThrowAutomatic);
}

}  // namespace lb
