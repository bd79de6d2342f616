// GameOverPopUp: the popup of a match lost (GameOver). It copies the score sheet and names the
// opponent as the winner with the opponent's avatar; the reward label shows the pot of 200 the
// opponent took, and no cash moves. Home and Next leave through an interstitial ("GameOver").
//
// Rules: when created (its first frame) it preloads an interstitial, fills the winner block, both
// avatars and the label, copies the sheet and traces the result (a reward of 0).
#pragma once

#include <string_view>

#include "game/match/game_manager.h"
#include "game/menus/match_result_pop_up.h"

namespace lb {

class GameOverPopUp : public MatchResultPopUp {
 public:
  // The pot the opponent took: both stakes.
  static constexpr int PotLost = 2 * GameManager::PlayAmount;

 protected:
  void Start() override;
  std::string_view InterstitialTag() const override { return "GameOver"; }
};

}  // namespace lb
