/*
 * Offers a fixed cash reward for a rewarded video. WatchVideoButton only requests the video;
 * payment waits for a separate GiveReward call. The label and the payment both read VideoReward,
 * so they cannot drift apart.
 */
#include "game/menus/shop_pop_up.h"

#include <string>

#include "game/ads/ads_manager.h"
#include "game/data/general_data_manager.h"
#include "game/match/game_manager.h"
#include "game/menus/result_pop_up_support.h"

namespace lb {

void ShopPopUp::OnEnable() {
  result::SetText(cashTxt, std::to_string(VideoReward));
  if (AdsManager* ads = AdsManager::Inst()) ads->DisableNativeAd();
}

void ShopPopUp::OnDisable() {
  if (AdsManager* ads = AdsManager::Inst()) ads->EnableNativeAd();
}

void ShopPopUp::WatchVideoButton() {
  if (AdsManager* ads = AdsManager::Inst()) ads->RequestAndLoadRewardedAd("ShopWatchVideo");
}

void ShopPopUp::GiveReward() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  // The callback captures nothing, so it does not need the popup to exist when the coin lands.
  gm->MoneyAnimation(result::WorldPositionOf(watchVideoAd), result::CashIconPos(), {},
                     [] { data::GeneralDataManager::UpdateCash(VideoReward); });
}

void ShopPopUp::Back_Button_Click() {
  if (GameManager* gm = GameManager::Instance()) gm->Hide_Popup();
}

}  // namespace lb
