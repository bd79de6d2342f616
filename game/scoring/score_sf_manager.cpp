#include "game/scoring/score_sf_manager.h"

#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_sheet.h"
#include "game/scoring/scoring_rules.h"

namespace lb {

void ScoreSfManager::DecideIsSpareShot() {
  IsSpareShot = scoring::SpareShot(_playerRoundData);
}

bool ScoreSfManager::CheckLastRoundCompleted() const {
  return scoring::LastFrameComplete(_playerRoundData);
}

void ScoreSfManager::OnRoundComplete(int score) {
  if (_playerRoundData.empty()) _playerRoundData.emplace_back();
  ScoreDataClass& current = _playerRoundData.back();
  current.PerFrameScore.push_back(score);
  DecideIsSpareShot();
  playerText = GamePlayManager::DecidePlayerPlay(_playerRoundData);
  ++Round;
  if (score == 10) {
    if (current.PerFrameScore.front() == 10) ++Round;
    RefreshPracticeSheet(_playerRoundData);
  } else {
    RefreshPracticeSheet(_playerRoundData);
    if (_playerRoundData.back().PerFrameScore.size() < 2) return;
  }
  if (_playerRoundData.size() >= static_cast<size_t>(GameManager::TotalFrame)) return;
  if (GamePlayController* flow = GamePlayController::Inst()) flow->UsedBall.clear();
  _playerRoundData.emplace_back();
}

}  // namespace lb
