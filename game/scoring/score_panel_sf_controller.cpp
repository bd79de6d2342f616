/*
 * Shows a practice game on its sheet and supplies the label helpers that the match sheet uses too.
 * A refresh writes the roll marks first and the totals second; while totals are handled, a bonus
 * looks up its starting box through BonusAnchor.
 */
#include "game/scoring/score_panel_sf_controller.h"

#include "engine/ui/text.h"
#include "game/lane/game_play_manager.h"

namespace lb {

ui::Text* BonusAnchor(const TextLabels& boxes, int frame) {
  const size_t strike_box = frame == 0 ? 0 : 2;
  const size_t other_box = strike_box + 1;
  const ui::Text* first = strike_box < boxes.size() ? boxes[strike_box].get() : nullptr;
  // The strike is recognised by the box's text, not by the frames, so the frame's marks must
  // already be written. With "7" and "/" in boxes 0 and 1, frame 0 gives box 1.
  const bool strike = first != nullptr && (first->text() == "X" || first->text() == "x");
  const size_t pick = strike ? strike_box : other_box;
  return pick < boxes.size() ? boxes[pick].get() : nullptr;
}

void ClearLabels(const TextLabels& labels) {
  for (const TextLabel& label : labels) {
    if (ui::Text* t = label.get()) t->SetText("");
  }
}

void ScorePanelSfController::Start() {
  ClearLabels(firstPlayerScoresText);
  ClearLabels(firstPlayerRoundScoresText);
  if (ui::Text* grand = grandTotalSinglePlayer.get()) grand->SetText("");
}

void ScorePanelSfController::SetScore(FrameList& frames) {
  GamePlayManager::SetScoreBoard(frames, firstPlayerScoresText, false);
  GamePlayManager::SetRoundText(frames, firstPlayerRoundScoresText, grandTotalSinglePlayer, false);
}

ui::Text* ScorePanelSfController::GetBonusObj(int i) const {
  return BonusAnchor(firstPlayerScoresText, i);
}

}  // namespace lb
