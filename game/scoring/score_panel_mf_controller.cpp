/*
 * Shows a match on a sheet with two halves. Each refresh asks the score keeper whose turn it is,
 * writes that player's roll marks, then has the totals settled and written or queued. The keeper
 * must therefore refresh the sheet before it hands the turn over.
 */
#include "game/scoring/score_panel_mf_controller.h"

#include "engine/ui/text.h"
#include "game/lane/game_play_manager.h"
#include "game/scoring/score_mf_manager.h"
#include "game/scoring/score_panel_sf_controller.h"
#include "game/scoring/sheet_trace.h"

namespace lb {

bool ScorePanelMfController::CurrentIsFirst() {
  // Without a score keeper the first half is used.
  const ScoreMfManager* keeper = ScoreMfManager::Inst();
  return keeper == nullptr || keeper->CurrentPlayerNumber == 1;
}

void ScorePanelMfController::Start() {
  ClearLabels(firstPlayerScoresText);
  ClearLabels(firstPlayerRoundScoresText);
  ClearLabels(secondPlayerScoresText);
  ClearLabels(secondPlayerRoundScoresText);
  ClearLabels({grandTotalMultiFirstPlayer, grandTotalMultiOpponentPlayer});
}

void ScorePanelMfController::SetScore(FrameList& frames, bool isPause) {
  const bool first = CurrentIsFirst();
  const TextLabels& boxes = first ? firstPlayerScoresText : secondPlayerScoresText;
  GamePlayManager::SetScoreBoard(frames, boxes, isPause);
  GamePlayManager::SetRoundText(
      frames, first ? firstPlayerRoundScoresText : secondPlayerRoundScoresText,
      first ? grandTotalMultiFirstPlayer : grandTotalMultiOpponentPlayer, isPause);
  // Traced last, so that the marks and totals just written are in it.
  if (isPause) TraceMatchSheet(first ? 1 : 2);
}

ui::Text* ScorePanelMfController::GetBonusObj(int i) const {
  // Called while SetRoundText queues a bonus, when the current player is still the one who rolled.
  return BonusAnchor(CurrentIsFirst() ? firstPlayerScoresText : secondPlayerScoresText, i);
}

}  // namespace lb
