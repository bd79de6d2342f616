/*
 * Picks the second network's ids for the platform, initialises it and then loads one ad of each
 * format. The order matters, because the ids are empty until Start has filled them and every load
 * passes one of them. Interstitials and videos go through the two listener members, which keep the
 * static ready flags, while the banner is tracked here by its id alone.
 */
#include "game/ads/secondary_ads_manager.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/services.h"
#include "game/ads/ads_manager.h"

namespace lb {
namespace {

AdNetwork& Secondary() {
  return Services::SecondaryAds();
}

}  // namespace

void SecondaryAdsManager::AwakeAsInstance() {
  // The flags are static, so without this they would keep whatever an earlier manager left in
  // them.
  IsSecondaryInterstitialLoad = false;
  IsSecondaryRewardVideoLoad = false;
}

void SecondaryAdsManager::Start() {
  const bool ios = Services::App().PlatformName() == "iOS";
  _appID = ios ? IOSAppID : AndroidAppID;
  _bannerID = ios ? IOSBannerID : AndroidBannerID;
  InterstitialID = ios ? IOSInterstitialID : AndroidInterstitialID;
  RewardVideoID = ios ? IOSRewardVideoID : AndroidRewardVideoID;
  // Comes last because it reads _appID, and its completion loads with the three placements set
  // above.
  InitializeSecondaryAds();
}

void SecondaryAdsManager::InitializeSecondaryAds() {
  const AdsManager* ads = AdsManager::Inst();
  const Ref<SecondaryAdsManager> self(this);
  // Without an ad manager the network starts with test mode off.
  Secondary().Initialize({_appID, ads != nullptr && ads->useTestId},
                         [self](const std::optional<AdError>& error) {
                           SecondaryAdsManager* m = self.get();
                           if (m == nullptr) return;
                           if (error) {
                             m->OnInitializationFailed(*error);
                           } else {
                             m->OnInitializationComplete();
                           }
                         });
}

void SecondaryAdsManager::OnInitializationComplete() {
  Load_Banner_Ad();
  Load_Interstitial_Ad();
  Load_Reward_Ad();
}

void SecondaryAdsManager::OnInitializationFailed(const AdError& error) {
  log::Error("[SecondaryAdsManager] initialisation failed: " +
             std::string(AdErrorKindName(error.kind)) + " - " + error.message);
}

void SecondaryAdsManager::Load_Interstitial_Ad() {
  _interstitialAd.Load_Ad();
}

void SecondaryAdsManager::Show_Interstitial_Ad() {
  _interstitialAd.Show_Ad();
  // If the flag is true at this point, the next load is left to the listener's OnShowComplete.
  if (!IsSecondaryInterstitialLoad) Load_Interstitial_Ad();
}

void SecondaryAdsManager::Load_Reward_Ad() {
  _rewardVideoAd.Load_Ad();
}

void SecondaryAdsManager::Show_Reward_Ad() {
  _rewardVideoAd.Show_Ad();
}

void SecondaryAdsManager::Load_Banner_Ad() {
  // Its answer is not listened to: ShowBannerAd asks whether it has come.
  _banner = Secondary().Load(AdFormat::kBanner, _bannerID, {});
}

void SecondaryAdsManager::ShowBannerAd() {
  if (!Secondary().CanShow(_banner)) {
    Load_Banner_Ad();
    return;
  }
  // Done only once the second banner can be shown, so while it is still missing the primary one
  // stays up.
  if (AdsManager* ads = AdsManager::Inst()) ads->DestroyPrimaryBanner();
  Secondary().ShowBanner(_banner);
}

void SecondaryAdsManager::HideBannerAd() {
  if (const SecondaryAdsManager* m = Inst()) Secondary().HideBanner(m->_banner);
}

}  // namespace lb
