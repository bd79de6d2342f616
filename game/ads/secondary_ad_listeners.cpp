/*
 * Sends load and show requests to the second network and routes its answers back to the listener
 * of the right format. The callbacks capture a Ref to the manager and a plain function that finds
 * the listener inside it, never the listener itself, so an answer that arrives after the manager
 * is gone is dropped. A successful load stores the ad's id and raises the format's static flag,
 * while a failed one only clears the flag. Show results go to the format's own handler, which
 * calls on to AdsManager or the wait panel.
 */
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

}  // namespace

// ---- Both formats ----

void SecondaryAdListener::Load_Ad() {
  // The listener is a member of the manager, so this one Ref guards both: when get() is null,
  // neither may be touched.
  const Ref<SecondaryAdsManager> manager(&owner_);
  const Find find = find_;
  Secondary().Load(format_, Placement(),
                   [manager, find](AdId ad, const std::optional<AdError>& error) {
                     SecondaryAdsManager* m = manager.get();
                     if (m == nullptr) return;
                     if (error) {
                       find(*m).OnAdFailedToLoad(*error);
                     } else {
                       find(*m).OnAdLoaded(ad);
                     }
                   });
}

void SecondaryAdListener::Show_Ad() {
  const Ref<SecondaryAdsManager> manager(&owner_);
  const Find find = find_;
  // The unit is read before the show and captured by value, so on_closed reports the placement
  // that was shown even if another load has changed loaded_ by then.
  const std::string placement = Secondary().UnitOf(loaded_);
  AdShowListener events;
  events.on_shown = [manager, find] {
    if (SecondaryAdsManager* m = manager.get()) find(*m).OnShowStart();
  };
  events.on_show_failed = [manager, find](const AdError& error) {
    if (SecondaryAdsManager* m = manager.get()) find(*m).OnShowFailure(error);
  };
  events.on_closed = [manager, find, placement](AdShowEnd end) {
    if (SecondaryAdsManager* m = manager.get()) find(*m).OnShowComplete(placement, end);
  };
  Secondary().Show(loaded_, std::move(events));
}

void SecondaryAdListener::OnAdLoaded(AdId ad) {
  // Only the newest ad is kept: if two loads succeed in turn, Show_Ad shows the second.
  loaded_ = ad;
  SetReady(true);
}

void SecondaryAdListener::OnAdFailedToLoad(const AdError& error) {
  log::Info("[SecondaryAdsManager] " + std::string(AdFormatName(format_)) +
            " failed to load: " + error.Describe());
  // loaded_ keeps its earlier id here, so readiness must be judged by the flag and not by the id.
  SetReady(false);
}

// ---- Interstitial ----

SecondaryInterstitialAd::SecondaryInterstitialAd(SecondaryAdsManager& owner)
    : SecondaryAdListener(
          owner, AdFormat::kInterstitial,
          [](SecondaryAdsManager& m) -> SecondaryAdListener& { return m.interstitialListener(); }) {
}

void SecondaryInterstitialAd::SetReady(bool ready) {
  SecondaryAdsManager::IsSecondaryInterstitialLoad = ready;
}

const std::string& SecondaryInterstitialAd::Placement() const {
  return owner_.InterstitialID;
}

void SecondaryInterstitialAd::OnShowFailure(const AdError& error) {
  log::Warning("[SecondaryAdsManager] interstitial failed to show: " + error.Describe());
  SetReady(false);
  // No completion follows: the ad manager's waiting continuation runs now.
  if (AdsManager* ads = AdsManager::Inst()) ads->OnInterstitialShowFailed();
}

void SecondaryInterstitialAd::OnShowComplete(const std::string& /*placement*/,
                                             AdShowEnd /*state*/) {
  if (AdsManager* ads = AdsManager::Inst()) ads->Interstitial_Close();
  owner_.Load_Interstitial_Ad();
  SetReady(false);
}

// ---- Rewarded video ----

SecondaryRewardVideoAd::SecondaryRewardVideoAd(SecondaryAdsManager& owner)
    : SecondaryAdListener(
          owner, AdFormat::kRewarded,
          [](SecondaryAdsManager& m) -> SecondaryAdListener& { return m.rewardVideoListener(); }) {}

void SecondaryRewardVideoAd::SetReady(bool ready) {
  SecondaryAdsManager::IsSecondaryRewardVideoLoad = ready;
}

const std::string& SecondaryRewardVideoAd::Placement() const {
  return owner_.RewardVideoID;
}

void SecondaryRewardVideoAd::OnShowFailure(const AdError& error) {
  log::Warning("[SecondaryAdsManager] rewarded video failed to show: " + error.Describe());
  SetReady(false);
  // The panel is tested before it is taken down below; in the other order the toast would not
  // appear.
  if (AdLoaderPanelVisible()) {
    if (GameManager* gm = GameManager::Instance()) gm->MakeToast("Ad Not Available!");
  }
  SetAdLoaderPanelVisible(false);
}

void SecondaryRewardVideoAd::OnShowComplete(const std::string& placement, AdShowEnd state) {
  // Cleared ahead of both checks because the ad is used up however it ended. A skipped video
  // therefore leaves the flag false, and this handler starts no new load for it.
  SetReady(false);
  if (placement != owner_.RewardVideoID) return;
  if (state != AdShowEnd::kCompleted) return;
  SetAdLoaderPanelVisible(false);
  if (AdsManager* ads = AdsManager::Inst()) ads->Give_Reward();
  owner_.Load_Reward_Ad();
}

}  // namespace lb
