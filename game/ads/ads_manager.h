// AdsManager: the single owner of advertising, reached through AdsManager::Inst(). It talks to the
// primary ad network (Services::PrimaryAds) for interstitials (with the launch's splash
// interstitial), rewarded videos dispatched by a reward-type tag, the lane's bottom banner and the
// home screen's native ad, and falls back on the second network (SecondaryAdsManager) when the
// primary has no interstitial, video or banner.
//
// Rules:
// - One instance for the run (a later copy destroys itself), surviving scene loads. When created it
//   sets the target frame rate to 1000, switches multi-touch off, picks the unit ids of the
//   platform (iOS on iOS, Android otherwise; the network's test units when useTestId) and
//   initialises the primary network.
// - Splash: 0.8 s after its first frame it reads "SplashInterstitialShowCount" (1 when absent),
//   writes 2, and asks for a splash interstitial when it read 2, a normal one otherwise. A splash
//   that loads while the launch scene is active is shown (tag "Splash"); closing a "Splash" writes
//   1 and sends the launch on to the home scene.
// - ShowInterstitialAd(type, callBack): the loaded primary interstitial, else the second network's
//   (at most once per primary request), else callBack at once. callBack runs once: 0.09 s after a
//   primary close, at a second-network completion, or at once when the shown ad fails to present.
// - RequestAndLoadRewardedAd(type): without a network and a ready video, the toast "Check Network
//   Connection!". Otherwise the ad-wait panel covers the screen while one load at a time runs; a
//   video that arrives while the panel is up is shown, a later one waits for the next request. An
//   earned reward calls Give_Reward 0.08 s later, which finds the screen the latest tag names (the
//   first active one in the scene) and calls its reward operation; a tag it does not know, or a
//   screen no longer open, pays nothing.
//   A failed load with the panel up plays the second network's video if it has one, otherwise
//   toasts "Ad Not Available!". A video that fails to present ends the request the same way.
// - Banner: RequestBannerAd replaces the primary banner; a failed one hands over to the second
//   network's banner. DestroyBannerAd removes both networks' banners.
// - Native: RequestNativeAd (one load at a time) replaces the native layout under the object named
//   "NativeAdParent" with a fresh ad in one of nativeBannerTemplates, drawn at random (from a
//   stream of the manager's own, seeded from the run's seed, so ads never move the game's draws);
//   the layout is hidden off the home scene. EnableNativeAd and DisableNativeAd show and hide it.
// - When the app quits it releases its primary ads and hides the second network's banner.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "build_settings.h"
#include "engine/core/random.h"
#include "engine/object/persistent_singleton.h"
#include "engine/object/ref.h"
#include "engine/platform/ad_network.h"
#include "engine/time/routine.h"

namespace lb {

class NativeBannerController;

class AdsManager : public PersistentSingleton<AdsManager> {
 public:
  static AdsManager* Inst() { return Instance(); }

  static constexpr float SplashDecisionSeconds = 0.8f;
  static constexpr float InterstitialLoadedDelay = 0.08f;
  static constexpr float InterstitialCloseDelay = 0.09f;
  static constexpr float RewardDelaySeconds = 0.08f;
  static constexpr int TargetFrameRate = 1000;
  static constexpr const char* SplashTag = "Splash";
  static constexpr const char* NativeAdParentName = "NativeAdParent";

  // Set in the scene: the network's test units instead of the build's.
  bool useTestId = false;
  // Set in the scene: the native layouts' template names, one per native unit id.
  std::vector<std::string> nativeBannerTemplates;

  // The unit ids of each platform (build settings), and those in use.
  std::string _androidBannerID = build::kAdAndroidBannerId;
  std::string _androidRewardVideoID = build::kAdAndroidRewardedId;
  std::string _androidInterstitialID = build::kAdAndroidInterstitialId;
  std::string _splashAndroidInterstitialID = build::kAdAndroidSplashId;
  std::string _iosBannerID = build::kAdIOSBannerId;
  std::string _iosRewardVideoID = build::kAdIOSRewardedId;
  std::string _iosInterstitialID = build::kAdIOSInterstitialId;
  std::string _splashIOSInterstitialID = build::kAdIOSSplashId;
  std::array<std::string, 2> _androidNativeID{build::kAdAndroidNativeIds[0],
                                              build::kAdAndroidNativeIds[1]};
  std::array<std::string, 2> _iPhoneNativeID{build::kAdIOSNativeIds[0], build::kAdIOSNativeIds[1]};
  std::string _bannerID;
  std::string _rewardVideoID;
  std::string _interstitialID;
  std::string _splashInterstitialID;
  std::string _nativeAdID;

  // A primary rewarded load is outstanding (class-level; a new run's manager starts it false).
  static inline bool _isRewardRequestAlreadySend = false;

  // The launch counter over "SplashInterstitialShowCount" (1 or 2; 1 when absent).
  static int32_t SplashInterstitialShowCount();
  static void SetSplashInterstitialShowCount(int32_t count);
  // Reads the counter, writes 2, and answers whether it read 2.
  static bool IsSplash_InterstitialShowTime();

  void RequestAndLoadInterstitialAd(bool isSplash);
  // Shows an interstitial tagged `type`, or runs `callBack` at once when none can be shown.
  void ShowInterstitialAd(std::string_view type, std::function<void()> callBack);
  void Interstitial_Close();
  // A shown interstitial (of either network) that could not present: its continuation runs.
  void OnInterstitialShowFailed();
  void RequestBannerAd();
  void DestroyBannerAd();
  // Removes the primary banner only (the second network does this before it shows its own).
  void DestroyPrimaryBanner();
  void RequestAndLoadRewardedAd(std::string_view type);
  void Give_Reward();
  void RequestNativeAd();
  void EnableNativeAd();
  void DisableNativeAd();

  // ---- State, as the second network and tests read it ----
  const std::string& rewardType() const { return _rewardType; }
  const std::string& interstitialType() const { return _interstitialType; }
  AdId interstitialAd() const { return _interstitialAd; }
  AdId rewardAd() const { return _rewardAd; }
  AdId primaryBanner() const { return _bannerView; }
  AdId nativeAd() const { return _nativeAd; }
  int32_t bannerType() const { return _bannerType; }
  bool isRequestSend() const { return _isRequestSend; }
  bool isRequestedForNative() const { return _isRequestedForNative; }
  NativeBannerController* nativeBanner() const;

 protected:
  void AwakeAsInstance() override;
  void Start() override;
  void OnApplicationQuit() override;

 private:
  Routine SplashDecision();
  // Loads from the primary network; the answer goes to `loaded` or `failed` while this manager
  // lives.
  AdId LoadPrimary(AdFormat format, const std::string& unit,
                   std::function<void(AdsManager&, AdId)> loaded,
                   std::function<void(AdsManager&, const AdError&)> failed);
  void HandleInterstitialLoaded(AdId ad, bool isSplash);
  void HandleInterstitialFailedToLoad(const AdError& error);
  void RunInterstitialCallBack();
  void Interstitial_OnAdLoaded();
  void Interstitial_OnAdClosed();
  void ShowRewardedAd();
  void HandleRewardedAdLoaded(AdId ad);
  void HandleRewardAdFailedToLoad(const AdError& error);
  void HandleRewardedAdClosed();
  void HandleRewardedAdShowFailed(const AdError& error);
  void HandleUserEarnedReward();
  void OnNativeAdLoad(AdId ad);
  void Destroy_NativeBanner_Ad();

  std::string _rewardType;
  std::string _interstitialType;
  AdId _bannerView = kNoAd;
  AdId _interstitialAd = kNoAd;
  AdId _rewardAd = kNoAd;
  bool _isSplashInterstitiialShow = false;
  bool _isRequestSend = false;
  std::function<void()> _interstitialCallBack;
  bool _isRequestedForNative = false;
  AdId _nativeAd = kNoAd;
  Ref<NativeBannerController> _nativeBanner;
  int32_t _bannerType = 0;
  Random random_;
};

// Shows an interstitial through the ad manager, or runs `then` at once when there is none.
void ShowInterstitialThen(std::string_view type, std::function<void()> then);

}  // namespace lb
