// MatchResultPopUp: what the two popups that close a match share (LevelCompletePopUp for a match
// won or tied, GameOverPopUp for one lost): the copied score sheet of both players, the winner
// block, both avatars, the reward label, and the ways out.
//
// Rules:
// - SetScore copies the lane's match sheet (ScorePanelMfController): every roll box and frame total
//   of both players, index by index, and both grand totals, as text.
// - HomeButton: an interstitial with the popup's tag, then the way home. NextButtonClick: the
//   rematch, with the home screen's balance check (result_pop_up_support.h).
#pragma once

#include <string_view>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scoring/score_sheet_labels.h"

namespace lb {

class MatchResultPopUp : public Component {
 public:
  TextLabels firstPlayerScoresText;
  TextLabels firstPlayerRoundScoresText;
  TextLabels secondPlayerScoresText;
  TextLabels secondPlayerRoundScoresText;
  TextLabel grandTotalMultiFirstPlayer;
  TextLabel grandTotalMultiOpponentPlayer;
  Ref<ui::Text> winnerName;
  Ref<ui::Image> winnerProfile;
  Ref<ui::Image> firstPlayerProfile;
  Ref<ui::Image> secondPlayerProfile;
  Ref<ui::Text> rewardText;

  void HomeButton();
  void NextButtonClick();

 protected:
  // The interstitial tag of this popup's buttons.
  virtual std::string_view InterstitialTag() const = 0;
  void SetScore();
  // Both avatars: the player's first, the opponent's second.
  void ShowAvatars();
};

}  // namespace lb
