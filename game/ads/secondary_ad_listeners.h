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

// What both listeners share: loading and showing their placement, and the events of each.
class SecondaryAdListener {
 public:
  // Finds the listener again in its manager when an event arrives.
  using Find = SecondaryAdListener& (*)(SecondaryAdsManager& manager);

  SecondaryAdListener(SecondaryAdsManager& owner, AdFormat format, Find find)
      : owner_(owner), format_(format), find_(find) {}
  virtual ~SecondaryAdListener() = default;
  SecondaryAdListener(const SecondaryAdListener&) = delete;
  SecondaryAdListener& operator=(const SecondaryAdListener&) = delete;

  void Load_Ad();
  void Show_Ad();

  // ---- Events ----
  // Loaded: remembered, and the format's flag set (SetReady).
  void OnAdLoaded(AdId ad);
  void OnAdFailedToLoad(const AdError& error);
  virtual void OnShowFailure(const AdError& error) = 0;
  void OnShowStart() {}
  void OnShowClick() {}
  virtual void OnShowComplete(const std::string& placement, AdShowEnd state) = 0;

 protected:
  // The format's "loaded" flag of the manager.
  virtual void SetReady(bool ready) = 0;
  // The placement this listener loads and shows.
  virtual const std::string& Placement() const = 0;

  SecondaryAdsManager& owner_;

 private:
  AdFormat format_;
  Find find_;
  AdId loaded_ = kNoAd;
};

class SecondaryInterstitialAd : public SecondaryAdListener {
 public:
  explicit SecondaryInterstitialAd(SecondaryAdsManager& owner);

  void OnShowFailure(const AdError& error) override;
  void OnShowComplete(const std::string& placement, AdShowEnd state) override;

 protected:
  void SetReady(bool ready) override;
  const std::string& Placement() const override;
};

class SecondaryRewardVideoAd : public SecondaryAdListener {
 public:
  explicit SecondaryRewardVideoAd(SecondaryAdsManager& owner);

  void OnShowFailure(const AdError& error) override;
  void OnShowComplete(const std::string& placement, AdShowEnd state) override;

 protected:
  void SetReady(bool ready) override;
  const std::string& Placement() const override;
};

}  // namespace lb
