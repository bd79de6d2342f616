// The hand-off from the score keepers to the score sheet: after every roll the keeper refreshes
// the sheet of the player who rolled. The sheet's totals are traced as {"ev":"sheet",...}.
#pragma once

#include "game/scoring/score_data_class.h"

namespace lb {

void RefreshPracticeSheet(FrameList& frames);
void RefreshMatchSheet(FrameList& frames, int playerNumber, bool isPause);

}  // namespace lb
