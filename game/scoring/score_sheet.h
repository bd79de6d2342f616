// The score sheet's marks: what each of a player's 7 roll boxes shows for their frames. "X" is 10
// pins, "/" a spare, "-" no pins, "1" to "9" the pins of a roll. GamePlayManager::SetScoreBoard
// writes these marks into the boxes and hands the latest box to the score board;
// GamePlayManager::SetRoundText settles the totals and queues the ones that changed.
#pragma once

#include <array>
#include <string>

#include "game/scoring/score_data_class.h"

namespace lb::scoring {

inline constexpr size_t kRollBoxes = 7;

// The mark of every box the frames fill; an empty string for a box they leave alone (not rolled
// yet, or the second box of a strike frame).
std::array<std::string, kRollBoxes> RollMarks(const FrameList& frames);
// The box of the latest roll (2 x frames + rolls in the last frame - 3), or -1 with no rolls.
int LatestRollBox(const FrameList& frames);

}  // namespace lb::scoring
