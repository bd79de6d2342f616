// ScorePanelMfController: the match score sheet: player 1's and player 2's roll boxes, frame
// totals and grand totals ("first" is player 1, the person holding the phone; "second" and
// "opponent" are player 2).
//
// Rules: on its first frame it empties every label. SetScore writes the half of the player named
// by ScoreMfManager::CurrentPlayerNumber (the one who just rolled); in catch-up (isPause) totals
// are written at once and the latest roll box is not handed to the score board, and the sheet is
// traced at once. The turn flow reveals the grand totals (they start at scale 0).
#pragma once

#include "game/lane/singleton_component.h"
#include "game/scoring/score_data_class.h"
#include "game/scoring/score_sheet_labels.h"

namespace lb {

class ScorePanelMfController : public SingletonComponent<ScorePanelMfController> {
 public:
  TextLabels firstPlayerScoresText;
  TextLabels firstPlayerRoundScoresText;
  TextLabels secondPlayerScoresText;
  TextLabels secondPlayerRoundScoresText;
  TextLabel grandTotalMultiFirstPlayer;
  TextLabel grandTotalMultiOpponentPlayer;

  void SetScore(FrameList& frames, bool isPause);
  // The bonus anchor (see ScorePanelSfController::GetBonusObj) over the current player's boxes.
  ui::Text* GetBonusObj(int i) const;

 protected:
  void Start() override;

 private:
  static bool CurrentIsFirst();
};

}  // namespace lb
