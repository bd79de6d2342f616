#include "game/ads/ads_manager.h"

#include <utility>

#include "game/match/game_manager.h"

namespace lb {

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
  if (GameManager* gm = GameManager::Instance()) gm->MakeToast("Ad Not Available!");
}

void AdsManager::Give_Reward() {}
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
