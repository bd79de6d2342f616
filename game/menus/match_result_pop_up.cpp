/*
 * Gives the match result popups their shared exits and filling steps. A derived class supplies the
 * tag that both exits pass on, and has to call SetScore and ShowAvatars itself while it fills the
 * popup.
 */
#include "game/menus/match_result_pop_up.h"

#include "game/menus/result_pop_up_support.h"
#include "game/scoring/score_panel_mf_controller.h"

namespace lb {

void MatchResultPopUp::HomeButton() {
  result::LeaveForHome(InterstitialTag());
}

void MatchResultPopUp::NextButtonClick() {
  result::Rematch(InterstitialTag());
}

void MatchResultPopUp::SetScore() {
  const ScorePanelMfController* sheet = ScorePanelMfController::Inst();
  // Without a match sheet nothing is copied and the labels keep the text they had.
  if (sheet == nullptr) return;
  result::CopyLabels(sheet->firstPlayerScoresText, firstPlayerScoresText);
  result::CopyLabels(sheet->firstPlayerRoundScoresText, firstPlayerRoundScoresText);
  result::CopyLabels(sheet->secondPlayerScoresText, secondPlayerScoresText);
  result::CopyLabels(sheet->secondPlayerRoundScoresText, secondPlayerRoundScoresText);
  result::CopyLabel(sheet->grandTotalMultiFirstPlayer, grandTotalMultiFirstPlayer);
  result::CopyLabel(sheet->grandTotalMultiOpponentPlayer, grandTotalMultiOpponentPlayer);
}

void MatchResultPopUp::ShowAvatars() {
  result::ShowPlayerAvatar(firstPlayerProfile);
  result::ShowOpponentAvatar(secondPlayerProfile);
}

}  // namespace lb
