// SecondaryAdsManager: the second ad network (Services::SecondaryAds), never asked first. The ad
// manager turns to it when the primary network has no interstitial, rewarded video or banner. It
// keeps one interstitial and one rewarded video loaded ahead of need and owns the second network's
// banner; its two listeners hear each format's events and hand back to the ad manager: an
// interstitial's completion closes through Interstitial_Close, a completed video pays through
// Give_Reward.
//
// Rules:
// - One instance for the run, surviving scene loads. On its first frame it picks the game id and
//   placements of the platform (iOS on iOS, Android otherwise) and initialises the network (test
//   mode as the ad manager's useTestId). Initialised, it loads a banner, an interstitial and a
//   rewarded video, in that order; a failed initialisation is logged and not retried.
// - IsSecondaryInterstitialLoad and IsSecondaryRewardVideoLoad say a format is ready; both start
//   false for each run's manager.
// - Interstitial: loaded sets the flag; a failed load or show clears it (a failed show also lets
//   the ad manager's waiting continuation run); every completion, skipped or not, closes through
//   the ad manager, loads the next one and clears the flag.
// - Rewarded: loaded sets the flag; a failed load clears it; a failed show clears it, toasts "Ad
//   Not Available!" when the ad-wait panel is up and takes the panel down. A completion clears the
//   flag; for the rewarded placement and a completed video it takes the panel down, pays at once
//   and loads the next; a skipped or unknown end pays nothing, loads nothing and leaves the panel
//   to its own time-out.
// - Banner: ShowBannerAd shows the loaded banner after removing the primary one (so the two never
//   show together), or asks for one and shows nothing; HideBannerAd hides it, keeping it loaded.
#pragma once

#include <string>

#include "build_settings.h"
#include "engine/object/persistent_singleton.h"
#include "engine/platform/ad_network.h"
#include "game/ads/secondary_ad_listeners.h"

namespace lb {

class SecondaryAdsManager : public PersistentSingleton<SecondaryAdsManager> {
 public:
  static SecondaryAdsManager* Inst() { return Instance(); }

  static constexpr const char* AndroidAppID = build::kAd2AndroidGameId;
  static constexpr const char* IOSAppID = build::kAd2IOSGameId;
  static constexpr const char* AndroidBannerID = build::kAd2AndroidBannerPlacement;
  static constexpr const char* AndroidInterstitialID = build::kAd2AndroidInterstitialPlacement;
  static constexpr const char* AndroidRewardVideoID = build::kAd2AndroidRewardedPlacement;
  static constexpr const char* IOSBannerID = build::kAd2IOSBannerPlacement;
  static constexpr const char* IOSInterstitialID = build::kAd2IOSInterstitialPlacement;
  static constexpr const char* IOSRewardVideoID = build::kAd2IOSRewardedPlacement;

  // Empty until the first frame.
  std::string _appID;
  std::string _bannerID;
  std::string InterstitialID;
  std::string RewardVideoID;

  static inline bool IsSecondaryInterstitialLoad = false;
  static inline bool IsSecondaryRewardVideoLoad = false;

  void Load_Interstitial_Ad();
  void Show_Interstitial_Ad();
  void Load_Reward_Ad();
  void Show_Reward_Ad();
  void Load_Banner_Ad();
  void ShowBannerAd();
  static void HideBannerAd();
  void InitializeSecondaryAds();

  // The initialisation listener.
  void OnInitializationComplete();
  void OnInitializationFailed(const AdError& error);

  SecondaryInterstitialAd& interstitialListener() { return _interstitialAd; }
  SecondaryRewardVideoAd& rewardVideoListener() { return _rewardVideoAd; }
  AdId banner() const { return _banner; }

 protected:
  void AwakeAsInstance() override;
  void Start() override;

 private:
  SecondaryInterstitialAd _interstitialAd{*this};
  SecondaryRewardVideoAd _rewardVideoAd{*this};
  AdId _banner = kNoAd;
};

}  // namespace lb
