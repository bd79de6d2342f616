/*
 * Fills the popup that ends a practice game and pays its reward. The reward is drawn once in
 * Start, so the first coin and every later video pay the same amount. StartMoneyAnimation and
 * GiveReward both end in Pay and differ only in where the coin starts.
 */
#include "game/menus/level_complete_practice_pop_up.h"

#include <string>

#include "engine/core/random.h"
#include "game/ads/ads_manager.h"
#include "game/data/general_data_manager.h"
#include "game/data/navigation_types.h"
#include "game/match/game_manager.h"
#include "game/menus/result_pop_up_support.h"
#include "game/scoring/score_panel_sf_controller.h"

namespace lb {

void LevelCompletePracticePopUp::Start() {
  if (AdsManager* ads = AdsManager::Inst()) ads->RequestAndLoadInterstitialAd(false);
  result::ShowPlayerAvatar(firstPlayerProfile);
  // Range leaves out RewardSteps itself, so the factor is 0 to 3; a draw of 2 gives 25 + 5 * 2 =
  // 35.
  _reward = BaseReward + RewardStep * Random::Global().Range(0, RewardSteps);
  result::SetText(rewardText, std::to_string(_reward));
  // Without a practice sheet the score labels keep their text, and the reward is still shown and
  // traced.
  if (const ScorePanelSfController* sheet = ScorePanelSfController::Inst()) {
    result::CopyLabels(sheet->firstPlayerScoresText, firstPlayerScoresText);
    result::CopyLabels(sheet->firstPlayerRoundScoresText, firstPlayerRoundScoresText);
    result::CopyLabel(sheet->grandTotalSinglePlayer, grandTotal);
  }
  result::TraceFilled(data::Popup::LevelCompleteSinglePlayer, _reward);
}

void LevelCompletePracticePopUp::HomeButton() {
  result::LeaveForHome("LevelCompleteSinglePlayer");
}

void LevelCompletePracticePopUp::WatchVideoButton() {
  if (AdsManager* ads = AdsManager::Inst()) ads->RequestAndLoadRewardedAd("LevelCompletePractice");
}

void LevelCompletePracticePopUp::StartMoneyAnimation() {
  Pay(result::WorldPositionOf(rewardText.get()));
}

void LevelCompletePracticePopUp::GiveReward() {
  Pay(result::WorldPositionOf(watchVideoAd));
}

void LevelCompletePracticePopUp::Pay(const Vec3& from) const {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  // Copied by value so that the landing action needs nothing from the popup, which may be gone by
  // then. The start action is empty because the label has no running sum to update.
  const int amount = _reward;
  gm->MoneyAnimation(from, result::CashIconPos(), {},
                     [amount] { data::GeneralDataManager::UpdateCash(amount); });
}

}  // namespace lb
