// ScoreSfManager: the practice score keeper. It appends each counted roll to the current frame,
// names the roll, keeps the roll counter from which the turn flow chooses the rack, decides when a
// frame and the game are over, and refreshes the score sheet.
//
// A game is GameManager::TotalFrame = 3 frames; the last frame carries the bonus balls.
#pragma once

#include <string>

#include "game/lane/singleton_component.h"
#include "game/scoring/score_data_class.h"

namespace lb {

class ScoreSfManager : public SingletonComponent<ScoreSfManager> {
 public:
  std::string playerText = "None";
  int32_t Round = 0;
  bool IsSpareShot = false;

  void OnRoundComplete(int score);
  bool CheckLastRoundCompleted() const;
  void DecideIsSpareShot();
  const FrameList& frames() const { return _playerRoundData; }

 private:
  FrameList _playerRoundData;
};

}  // namespace lb
