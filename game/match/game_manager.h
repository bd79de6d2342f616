// GameManager: the long-lived component that holds what a game needs beyond its lane scene: which
// kind of game is played, who the computer opponent is, the entry fee and the match length; it ends
// a game and chooses its result.
//
// One instance for the whole run (engine/object/persistent_singleton.h): the first becomes
// Instance, a later copy destroys its own object, and it survives scene loads. Until the result
// popups exist, the end of a game is traced ({"ev":"game_over",...}) and the game stays on the
// lane.
#pragma once

#include <string>
#include <vector>

#include "engine/object/persistent_singleton.h"
#include "game/match/game_play_type.h"

namespace lb {

class GameManager : public PersistentSingleton<GameManager> {
 public:
  static constexpr int TotalFrame = 3;
  static constexpr int PlayAmount = 100;

  GamePlayType CurrentGameType = GamePlayType::SinglePlayerOffline;
  std::string OpponentName;
  int OpponentProfileIndex = 0;  // the opponent's avatar, an index into the avatar pictures
  bool IsMatchTie = false;

  // Ends the game. Until the result popups exist it traces
  // {"ev":"game_over","type":"practice"|"match","totals":[...]} and the game stays on the lane.
  void OnGameComplete();
  // Where the final totals come from (the lane's score keepers: practice one, a match two).
  void SetTotalsReader(std::vector<int> (*reader)()) { totals_reader_ = reader; }
  // Games ended since the start of the run.
  int completedGames() const { return completed_games_; }

 private:
  std::vector<int> (*totals_reader_)() = nullptr;
  int completed_games_ = 0;
};

// The current game type, practice when no GameManager exists.
GamePlayType CurrentGameType();
bool IsTwoPlayerGame();

}  // namespace lb
