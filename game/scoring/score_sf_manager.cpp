/*
 * Keeps score for a practice game. OnRoundComplete adds the roll to the open frame, sets the flag
 * and word, advances the roll counter, refreshes the sheet, and opens a new frame once the current
 * one is over. The last frame stays open for every further roll.
 */
#include "game/scoring/score_sf_manager.h"

#include "engine/core/trace.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_panel_sf_controller.h"
#include "game/scoring/scoring_rules.h"

namespace lb {
namespace {

// Refreshes the practice sheet; without one the frame totals are still settled.
void RefreshSheet(FrameList& frames) {
  if (ScorePanelSfController* sheet = ScorePanelSfController::Inst()) {
    sheet->SetScore(frames);
  } else {
    scoring::ApplyFrameTotals(frames);
  }
}

}  // namespace

void ScoreSfManager::DecideIsSpareShot() {
  IsSpareShot = scoring::SpareShot(_playerRoundData);
}

bool ScoreSfManager::CheckLastRoundCompleted() const {
  return scoring::LastFrameComplete(_playerRoundData);
}

void ScoreSfManager::OnRoundComplete(int score) {
  if (_playerRoundData.empty()) _playerRoundData.emplace_back();
  // This reference is valid only until the emplace_back at the end, which may move the frames.
  ScoreDataClass& current = _playerRoundData.back();
  current.PerFrameScore.push_back(score);
  DecideIsSpareShot();
  playerText = GamePlayManager::DecidePlayerPlay(_playerRoundData);
  Trace::Emit("word", Json{{"player", 1}, {"text", playerText}});
  ++Round;
  if (score == 10) {
    // The first-ball test tells a strike from a spare made with 0 and 10, which counts as one
    // roll.
    if (current.PerFrameScore.front() == 10) ++Round;
    RefreshSheet(_playerRoundData);
  } else {
    RefreshSheet(_playerRoundData);
    // One ball below 10 leaves the frame open, so no new frame is added.
    if (_playerRoundData.back().PerFrameScore.size() < 2) return;
  }
  if (_playerRoundData.size() >= static_cast<size_t>(GameManager::TotalFrame)) return;
  if (GamePlayController* flow = GamePlayController::Inst()) flow->UsedBall.clear();
  _playerRoundData.emplace_back();
}

}  // namespace lb
