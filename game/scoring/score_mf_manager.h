// ScoreMfManager: the match score keeper: two players' frames and whose turn it is. Player 1 is the
// person holding the phone, player 2 the opponent. It hands the turn over when a frame ends (a
// strike, a second ball, or the end of the last frame), switching CurrentPlayerNumber and setting
// GamePlayManager::IsBallThrowAutomatic for the computer's turn. In catch-up (isPause) the rolls
// are simulated on the pins and get no word or sound.
#pragma once

#include <map>
#include <string>

#include "game/lane/singleton_component.h"
#include "game/scoring/score_data_class.h"

namespace lb {

class ScoreMfManager : public SingletonComponent<ScoreMfManager> {
 public:
  static constexpr int TotalPlayer = 2;

  std::string PlayerText = "None";
  bool IsSpareShot = false;
  int32_t Round = 0;
  int32_t CurrentPlayerNumber = 1;
  int32_t LastPlayerToCompleteGame = 0;
  bool IsChangePlayer = false;
  bool IsLastRoundCompletedForPlayer = false;
  std::map<int32_t, FrameList> PlayerScoreData;

  void OnRoundComplete(int score, bool isPause);
  bool CheckLastRoundCompleted(int playerNumber) const;
  bool CheckGameComplete() const;
  void IncreasePlayerNumber(bool isPause);
  void DecideSpareShot();
  // A player's total: the RoundTotal of the last frame (0 without frames).
  int32_t TotalOf(int playerNumber) const;
  // Whether a roll of `score`, just appended to the frames of the player who made it, hands the
  // turn to the other player: the frame is over (a strike or its second ball) before the last
  // frame, or the last frame is complete.
  static bool EndsTurn(const FrameList& frames, int score);
};

}  // namespace lb
