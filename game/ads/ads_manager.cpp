#include "game/ads/ads_manager.h"

#include <utility>

#include "engine/object/world.h"
#include "game/match/game_manager.h"
#include "game/menus/daily_reward_screen_controller.h"
#include "game/menus/level_complete_pop_up.h"
#include "game/menus/level_complete_practice_pop_up.h"
#include "game/menus/reward_pop_up_controller.h"
#include "game/menus/shop_pop_up.h"
#include "game/menus/theme_pop_up.h"

namespace lb {
namespace {

// Calls `Op` on the first active `Screen` in the scene, if there is one.
template <class Screen, void (Screen::*Op)()>
void CallOnScreen() {
  if (!World::HasCurrent()) return;
  if (Screen* screen = World::Current().FindObjectOfType<Screen>()) (screen->*Op)();
}

// Which screen a reward-type tag pays, and how, in the order the tags are compared.
struct RewardTarget {
  std::string_view tag;
  void (*pay)();
};

constexpr RewardTarget kRewardTargets[] = {
    {"LevelCompleteDouble",
     &CallOnScreen<LevelCompletePopUp, &LevelCompletePopUp::StartMoneyAnimation>},
    {"LevelCompletePractice",
     &CallOnScreen<LevelCompletePracticePopUp, &LevelCompletePracticePopUp::GiveReward>},
    {"ThemeOnAd", &CallOnScreen<ThemePopUp, &ThemePopUp::Purchase>},
    {"ShopWatchVideo", &CallOnScreen<ShopPopUp, &ShopPopUp::GiveReward>},
    {"DailyRewardWatchVideo",
     &CallOnScreen<DailyRewardScreenController, &DailyRewardScreenController::GiveReward>},
    {"RewardPopUp", &CallOnScreen<RewardPopUpController, &RewardPopUpController::GiveReward>},
};

}  // namespace

void AdsManager::RequestAndLoadInterstitialAd(bool /*isSplash*/) {}

void AdsManager::ShowInterstitialAd(std::string_view type, std::function<void()> callBack) {
  _interstitialType = std::string(type);
  _interstitialCallBack = std::move(callBack);
  Interstitial_Close();
}

void AdsManager::Interstitial_Close() {
  std::function<void()> then = std::move(_interstitialCallBack);
  _interstitialCallBack = nullptr;
  if (then) then();
}

void AdsManager::RequestBannerAd() {}
void AdsManager::DestroyBannerAd() {}

void AdsManager::RequestAndLoadRewardedAd(std::string_view type) {
  _rewardType = std::string(type);
  const Ref<AdsManager> self(this);
  const bool shown = _rewardedVideos != nullptr && _rewardedVideos->ShowRewardedVideo([self] {
    if (AdsManager* ads = self.get())
      ads->Invoke("Give_Reward", RewardDelaySeconds, [ads] { ads->Give_Reward(); });
  });
  if (shown) return;
  if (GameManager* gm = GameManager::Instance()) gm->MakeToast("Ad Not Available!");
}

void AdsManager::Give_Reward() {
  for (const RewardTarget& target : kRewardTargets) {
    if (target.tag != _rewardType) continue;
    target.pay();
    return;
  }
}

void AdsManager::RequestNativeAd() {}
void AdsManager::EnableNativeAd() {}
void AdsManager::DisableNativeAd() {}

void ShowInterstitialThen(std::string_view type, std::function<void()> then) {
  if (AdsManager* ads = AdsManager::Inst()) {
    ads->ShowInterstitialAd(type, std::move(then));
  } else if (then) {
    then();
  }
}

}  // namespace lb
