// ScorePanelSfController: the practice score sheet: one player's 7 roll boxes (frame 1 boxes 0-1,
// frame 2 boxes 2-3, the last frame boxes 4-6), 3 frame totals and the grand total.
//
// Rules: on its first frame it empties every label. SetScore rewrites the roll marks from the
// frames and queues the changed totals on the score board (GamePlayManager::SetScoreBoard and
// SetRoundText). The turn flow reveals grandTotalSinglePlayer (it starts at scale 0).
#pragma once

#include "game/lane/singleton_component.h"
#include "game/scoring/score_data_class.h"
#include "game/scoring/score_sheet_labels.h"

namespace lb {

class ScorePanelSfController : public SingletonComponent<ScorePanelSfController> {
 public:
  TextLabels firstPlayerScoresText;       // 7 roll boxes
  TextLabels firstPlayerRoundScoresText;  // 3 frame totals
  TextLabel grandTotalSinglePlayer;

  void SetScore(FrameList& frames);
  // The roll box a bonus for frame `i` flies from: frame 0 box 0 when it shows a strike, else
  // box 1; any other frame box 2 when it shows a strike, else box 3.
  ui::Text* GetBonusObj(int i) const;

 protected:
  void Start() override;
};

// The bonus anchor over a player's roll boxes (shared by both sheets).
ui::Text* BonusAnchor(const TextLabels& boxes, int frame);
// Empties every label of a sheet.
void ClearLabels(const TextLabels& labels);

}  // namespace lb
