// AdsManager: the single owner of advertising, reached through AdsManager::Inst(): interstitials
// (with the launch's splash interstitial), rewarded videos dispatched by a reward-type tag, the
// lane's bottom banner and the home screen's native ad.
//
// Rules (for now): no ad network is behind it yet. An interstitial is never available, so
// ShowInterstitialAd runs its continuation at once; the banner and native operations do nothing.
// A rewarded request stores its reward-type tag and asks the rewarded-video source; with none (the
// game's case until an ad network exists), or none ready, it shows the toast "Ad Not Available!"
// and pays nothing. A reward earned calls Give_Reward 0.08 s later, which finds the screen the
// tag of the latest request names (the first active one in the scene) and calls its reward
// operation; a tag it does not know, or a screen no longer open, pays nothing. One instance for
// the run, surviving scene loads (a later copy destroys itself).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/object/persistent_singleton.h"
#include "game/ads/rewarded_video_source.h"

namespace lb {

class AdsManager : public PersistentSingleton<AdsManager> {
 public:
  static constexpr float RewardDelaySeconds = 0.08f;

  static AdsManager* Inst() { return Instance(); }

  // Where rewarded videos come from (not owned; null: none).
  void SetRewardedVideoSource(RewardedVideoSource* source) { _rewardedVideos = source; }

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
  RewardedVideoSource* _rewardedVideos = nullptr;
};

// Shows an interstitial through the ad manager, or runs `then` at once when there is none.
void ShowInterstitialThen(std::string_view type, std::function<void()> then);

}  // namespace lb
