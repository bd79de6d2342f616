// SecondaryInterstitialAd and SecondaryRewardVideoAd: the second network's listeners, one per
// full-screen format, owned by SecondaryAdsManager (see its header for what each event does).
// Each loads and shows its format's placement with itself as the listener, and remembers the ad
// it loaded last, which is what showing the placement shows.
//
// Rules: events reach a listener through its manager, so none arrives once the manager is gone.
#pragma once

#include <string>

#include "engine/platform/ad_network.h"

namespace lb {

class SecondaryAdsManager;

class SecondaryInterstitialAd {
 public:
  explicit SecondaryInterstitialAd(SecondaryAdsManager& owner) : owner_(owner) {}

  void Load_Ad();
  void Show_Ad();

  // ---- Events ----
  void OnAdLoaded(AdId ad);
  void OnAdFailedToLoad(const AdError& error);
  void OnShowFailure(const AdError& error);
  void OnShowStart() {}
  void OnShowClick() {}
  void OnShowComplete(const std::string& placement, AdShowEnd state);

 private:
  SecondaryAdsManager& owner_;
  AdId loaded_ = kNoAd;
};

class SecondaryRewardVideoAd {
 public:
  explicit SecondaryRewardVideoAd(SecondaryAdsManager& owner) : owner_(owner) {}

  void Load_Ad();
  void Show_Ad();

  // ---- Events ----
  void OnAdLoaded(AdId ad);
  void OnAdFailedToLoad(const AdError& error);
  void OnShowFailure(const AdError& error);
  void OnShowStart() {}
  void OnShowClick() {}
  void OnShowComplete(const std::string& placement, AdShowEnd state);

 private:
  SecondaryAdsManager& owner_;
  AdId loaded_ = kNoAd;
};

}  // namespace lb
