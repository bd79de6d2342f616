#include "game/scoring/score_board_controller.h"

namespace lb {

void ScoreBoardController::HideAnimation(std::function<void()> onComplete, float) {
  if (_isAnim) return;
  _isShow = false;
  if (onComplete) onComplete();
}

void ScoreBoardController::ShowAnimation(std::function<void()> onComplete) {
  if (_isAnim) return;
  _isShow = true;
  if (onComplete) onComplete();
}

void ScoreBoardController::AddScoreAnim() {}

}  // namespace lb
