// ScoreDataClass: one frame of one player: the pins of each roll, the running total once the frame
// is settled, and the bonus the latest total update added (announced by the sheet, then cleared).
#pragma once

#include <cstdint>
#include <vector>

namespace lb {

class ScoreDataClass {
 public:
  int32_t RoundTotal = 0;
  int32_t BonusToAdd = 0;
  std::vector<int32_t> PerFrameScore;
};

using FrameList = std::vector<ScoreDataClass>;

}  // namespace lb
