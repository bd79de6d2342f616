/*
 * Fills the popup of a lost match once, reading the opponent from GameManager; without a manager
 * the winner's name keeps the text it had. PotLost is only displayed, so the trace reports 0.
 */
#include "game/menus/game_over_pop_up.h"

#include <string>

#include "game/ads/ads_manager.h"
#include "game/data/navigation_types.h"
#include "game/match/game_manager.h"
#include "game/menus/result_pop_up_support.h"

namespace lb {

void GameOverPopUp::Start() {
  if (AdsManager* ads = AdsManager::Inst()) ads->RequestAndLoadInterstitialAd(false);
  if (const GameManager* gm = GameManager::Instance())
    result::SetText(winnerName, gm->OpponentName);
  result::ShowOpponentAvatar(winnerProfile);
  ShowAvatars();
  result::SetText(rewardText, std::to_string(PotLost));
  SetScore();
  result::TraceFilled(data::Popup::GameOver, 0);
}

}  // namespace lb
