#include "game/ads/secondary_ad_listeners.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/services.h"
#include "game/ads/ad_loader_panel_controller.h"
#include "game/ads/ads_manager.h"
#include "game/ads/secondary_ads_manager.h"
#include "game/match/game_manager.h"

namespace lb {
namespace {

AdNetwork& Secondary() {
  return Services::SecondaryAds();
}

// Loads `placement` with `listener` (a member of the manager) hearing the answer.
template <class Listener>
void LoadFor(SecondaryAdsManager& owner, AdFormat format, const std::string& placement,
             Listener& (SecondaryAdsManager::*listener)()) {
  const Ref<SecondaryAdsManager> manager(&owner);
  Secondary().Load(format, placement,
                   [manager, listener](AdId ad, const std::optional<AdError>& error) {
                     SecondaryAdsManager* m = manager.get();
                     if (m == nullptr) return;
                     if (error) {
                       ((*m).*listener)().OnAdFailedToLoad(*error);
                     } else {
                       ((*m).*listener)().OnAdLoaded(ad);
                     }
                   });
}

// Shows `ad` with `listener` hearing its events; the completion names the ad's placement.
template <class Listener>
void ShowFor(SecondaryAdsManager& owner, AdId ad, Listener& (SecondaryAdsManager::*listener)()) {
  const Ref<SecondaryAdsManager> manager(&owner);
  const std::string placement = Secondary().UnitOf(ad);
  AdShowListener events;
  events.on_shown = [manager, listener] {
    if (SecondaryAdsManager* m = manager.get()) ((*m).*listener)().OnShowStart();
  };
  events.on_show_failed = [manager, listener](const AdError& error) {
    if (SecondaryAdsManager* m = manager.get()) ((*m).*listener)().OnShowFailure(error);
  };
  events.on_closed = [manager, listener, placement](AdShowEnd end) {
    if (SecondaryAdsManager* m = manager.get()) ((*m).*listener)().OnShowComplete(placement, end);
  };
  Secondary().Show(ad, std::move(events));
}

}  // namespace

// ---- Interstitial ----

void SecondaryInterstitialAd::Load_Ad() {
  LoadFor(owner_, AdFormat::kInterstitial, owner_.InterstitialID,
          &SecondaryAdsManager::interstitialListener);
}

void SecondaryInterstitialAd::Show_Ad() {
  ShowFor(owner_, loaded_, &SecondaryAdsManager::interstitialListener);
}

void SecondaryInterstitialAd::OnAdLoaded(AdId ad) {
  loaded_ = ad;
  SecondaryAdsManager::IsSecondaryInterstitialLoad = true;
}

void SecondaryInterstitialAd::OnAdFailedToLoad(const AdError& error) {
  log::Info("[SecondaryAdsManager] interstitial failed to load: " + error.Describe());
  SecondaryAdsManager::IsSecondaryInterstitialLoad = false;
}

void SecondaryInterstitialAd::OnShowFailure(const AdError& error) {
  log::Warning("[SecondaryAdsManager] interstitial failed to show: " + error.Describe());
  SecondaryAdsManager::IsSecondaryInterstitialLoad = false;
  // No completion follows: the ad manager's waiting continuation runs now.
  if (AdsManager* ads = AdsManager::Inst()) ads->OnInterstitialShowFailed();
}

void SecondaryInterstitialAd::OnShowComplete(const std::string& /*placement*/,
                                             AdShowEnd /*state*/) {
  if (AdsManager* ads = AdsManager::Inst()) ads->Interstitial_Close();
  owner_.Load_Interstitial_Ad();
  SecondaryAdsManager::IsSecondaryInterstitialLoad = false;
}

// ---- Rewarded video ----

void SecondaryRewardVideoAd::Load_Ad() {
  LoadFor(owner_, AdFormat::kRewarded, owner_.RewardVideoID,
          &SecondaryAdsManager::rewardVideoListener);
}

void SecondaryRewardVideoAd::Show_Ad() {
  ShowFor(owner_, loaded_, &SecondaryAdsManager::rewardVideoListener);
}

void SecondaryRewardVideoAd::OnAdLoaded(AdId ad) {
  loaded_ = ad;
  SecondaryAdsManager::IsSecondaryRewardVideoLoad = true;
}

void SecondaryRewardVideoAd::OnAdFailedToLoad(const AdError& error) {
  log::Info("[SecondaryAdsManager] rewarded video failed to load: " + error.Describe());
  SecondaryAdsManager::IsSecondaryRewardVideoLoad = false;
}

void SecondaryRewardVideoAd::OnShowFailure(const AdError& error) {
  log::Warning("[SecondaryAdsManager] rewarded video failed to show: " + error.Describe());
  SecondaryAdsManager::IsSecondaryRewardVideoLoad = false;
  if (AdLoaderPanelVisible()) {
    if (GameManager* gm = GameManager::Instance()) gm->MakeToast("Ad Not Available!");
  }
  SetAdLoaderPanelVisible(false);
}

void SecondaryRewardVideoAd::OnShowComplete(const std::string& placement, AdShowEnd state) {
  SecondaryAdsManager::IsSecondaryRewardVideoLoad = false;
  if (placement != owner_.RewardVideoID) return;
  if (state != AdShowEnd::kCompleted) return;
  SetAdLoaderPanelVisible(false);
  if (AdsManager* ads = AdsManager::Inst()) ads->Give_Reward();
  owner_.Load_Reward_Ad();
}

}  // namespace lb
