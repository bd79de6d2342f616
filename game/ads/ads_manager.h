// AdsManager: the single owner of advertising, reached through AdsManager::Inst(): interstitials
// (with the launch's splash interstitial), rewarded videos dispatched by a reward-type tag, the
// lane's bottom banner and the home screen's native ad.
//
// Rules (for now): no ad network is behind it yet. An interstitial is never available, so
// ShowInterstitialAd runs its continuation at once; a rewarded video is never available, so a
// request shows the toast "Ad Not Available!" and pays nothing; the banner and native operations
// do nothing. One instance for the run, surviving scene loads (a later copy destroys itself).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/object/persistent_singleton.h"

namespace lb {

class AdsManager : public PersistentSingleton<AdsManager> {
 public:
  static AdsManager* Inst() { return Instance(); }

  void RequestAndLoadInterstitialAd(bool isSplash);
  // Shows an interstitial tagged `type`, or runs `callBack` at once when none can be shown.
  void ShowInterstitialAd(std::string_view type, std::function<void()> callBack);
  void Interstitial_Close();
  void RequestBannerAd();
  void DestroyBannerAd();
  void RequestAndLoadRewardedAd(std::string_view type);
  void Give_Reward();
  void RequestNativeAd();
  void EnableNativeAd();
  void DisableNativeAd();

 private:
  std::string _interstitialType;
  std::string _rewardType;
  std::function<void()> _interstitialCallBack;
};

// Shows an interstitial through the ad manager, or runs `then` at once when there is none.
void ShowInterstitialThen(std::string_view type, std::function<void()> then);

}  // namespace lb
