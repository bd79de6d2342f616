/*
 * Requests ads from the primary network and shows them, turning to SecondaryAdsManager when an
 * interstitial, banner or rewarded video cannot be had. Loads go through LoadPrimary, whose
 * answers arrive later and are dropped if the manager is gone by then. What a show is for is kept
 * in members until it ends: _interstitialType and _interstitialCallBack for interstitials,
 * _rewardType for videos. For rewarded videos the ad-wait panel doubles as state: while it is up,
 * the player is still waiting.
 */
#include "game/ads/ads_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"
#include "engine/platform/services.h"
#include "engine/runtime/engine.h"
#include "engine/settings/settings_store.h"
#include "game/ads/ad_loader_panel_controller.h"
#include "game/ads/native_banner_controller.h"
#include "game/ads/secondary_ads_manager.h"
#include "game/data/player_record_keys.h"
#include "game/flow/launch_screen.h"
#include "game/flow/scene_controller.h"
#include "game/match/game_manager.h"
#include "game/menus/daily_reward_screen_controller.h"
#include "game/menus/level_complete_pop_up.h"
#include "game/menus/level_complete_practice_pop_up.h"
#include "game/menus/reward_pop_up_controller.h"
#include "game/menus/shop_pop_up.h"
#include "game/menus/theme_pop_up.h"

namespace lb {
namespace {

constexpr uint64_t kLayoutDrawSalt = 0x5ad0'0000'4a71'0001ull;

AdNetwork& Primary() {
  return Services::PrimaryAds();
}

bool OnIOS() {
  return Services::App().PlatformName() == "iOS";
}

bool LaunchSceneActive() {
  const lb::Scene* active = World::Current().ActiveScene();
  return active != nullptr && active->name() == flow::SceneName(flow::Scene::Intro);
}

void Toast(std::string_view text) {
  if (GameManager* gm = GameManager::Instance()) gm->MakeToast(text);
}

// The first object named `name` in the loaded scenes or among the survivors of scene loads.
GameObject* FindObjectNamed(std::string_view name) {
  World& world = World::Current();
  std::vector<lb::Scene*> scenes = world.LoadedScenes();
  scenes.push_back(&world.PersistentScene());
  std::vector<GameObject*> open;
  for (const lb::Scene* scene : scenes)
    for (GameObject* root : scene->roots()) open.push_back(root);
  // Walks breadth-first, roots before children, while the list grows. An index is used because
  // push_back may move the storage and would invalidate iterators. A destroyed object is skipped
  // with everything below it; inactive ones are still found.
  for (size_t i = 0; i < open.size(); ++i) {
    GameObject* object = open[i];
    if (object->IsDestroyed()) continue;
    if (object->name() == name) return object;
    for (GameObject* child : object->children()) open.push_back(child);
  }
  return nullptr;
}

// Calls `Op` on the first active `Screen` in the scene, if there is one.
template <class Screen, void (Screen::*Op)()>
void CallOnScreen() {
  if (!World::HasCurrent()) return;
  if (Screen* screen = World::Current().FindObjectOfType<Screen>()) (screen->*Op)();
}

// Which screen a reward-type tag pays, and how, in the order the tags are compared.
struct RewardTarget {
  std::string_view tag;
  void (*pay)();
};

// Each tag must equal the string the screen passes to RequestAndLoadRewardedAd. A new rewarded
// placement needs a row here: Give_Reward pays nothing for a tag it does not find.
constexpr RewardTarget kRewardTargets[] = {
    {"LevelCompleteDouble",
     &CallOnScreen<LevelCompletePopUp, &LevelCompletePopUp::StartMoneyAnimation>},
    {"LevelCompletePractice",
     &CallOnScreen<LevelCompletePracticePopUp, &LevelCompletePracticePopUp::GiveReward>},
    {"ThemeOnAd", &CallOnScreen<ThemePopUp, &ThemePopUp::Purchase>},
    {"ShopWatchVideo", &CallOnScreen<ShopPopUp, &ShopPopUp::GiveReward>},
    {"DailyRewardWatchVideo",
     &CallOnScreen<DailyRewardScreenController, &DailyRewardScreenController::GiveReward>},
    {"RewardPopUp", &CallOnScreen<RewardPopUpController, &RewardPopUpController::GiveReward>},
};

}  // namespace

// ---- Creation and the splash ----

int32_t AdsManager::SplashInterstitialShowCount() {
  return SettingsStore::Current().GetInt(data::keys::kSplashInterstitialShowCount,
                                         data::keys::kDefaultSplashInterstitialShowCount);
}

void AdsManager::SetSplashInterstitialShowCount(int32_t count) {
  SettingsStore::Current().SetInt(data::keys::kSplashInterstitialShowCount, count);
}

// Asking also changes the stored count, so ask once per launch: a second call would return true. A
// stored 1 gives false and leaves 2, so the next launch gets true. Closing a splash interstitial
// puts the count back to 1, which makes the launch after it false again.
bool AdsManager::IsSplash_InterstitialShowTime() {
  const int32_t count = SplashInterstitialShowCount();
  SetSplashInterstitialShowCount(2);
  return count == 2;
}

void AdsManager::AwakeAsInstance() {
  _isRewardRequestAlreadySend = false;
  if (Engine::HasCurrent()) random_ = Engine::Current().OwnRandom(kLayoutDrawSalt);
  ApplicationServices& app = Services::App();
  app.SetTargetFrameRate(TargetFrameRate);
  app.SetMultiTouchEnabled(false);
  // The test ids overwrite both platforms' fields, so this has to come before the platform's ids
  // are picked below.
  if (useTestId) {
    for (std::string* id : {&_androidBannerID, &_iosBannerID}) *id = build::kAdTestBannerId;
    for (std::string* id : {&_androidRewardVideoID, &_iosRewardVideoID})
      *id = build::kAdTestRewardedId;
    for (std::string* id : {&_androidInterstitialID, &_iosInterstitialID,
                            &_splashAndroidInterstitialID, &_splashIOSInterstitialID})
      *id = build::kAdTestInterstitialId;
  }
  const bool ios = OnIOS();
  _bannerID = ios ? _iosBannerID : _androidBannerID;
  _rewardVideoID = ios ? _iosRewardVideoID : _androidRewardVideoID;
  _interstitialID = ios ? _iosInterstitialID : _androidInterstitialID;
  _splashInterstitialID = ios ? _splashIOSInterstitialID : _splashAndroidInterstitialID;
  // A phone build also asks the network to pause the app while an ad covers it on iOS.
  Primary().Initialize({"", useTestId}, [](const std::optional<AdError>& /*error*/) {});
}

void AdsManager::Start() {
  StartRoutine(SplashDecision());
}

Routine AdsManager::SplashDecision() {
  co_await WaitForSeconds{SplashDecisionSeconds};
  // The argument is worked out before the call, so the stored count moves on even when an ad is
  // already loaded and nothing is requested.
  RequestAndLoadInterstitialAd(IsSplash_InterstitialShowTime());
}

// ---- Interstitials ----

AdId AdsManager::LoadPrimary(AdFormat format, const std::string& unit,
                             std::function<void(AdsManager&, AdId)> loaded,
                             std::function<void(AdsManager&, const AdError&)> failed) {
  // The network may answer after this object has been destroyed, so the callback holds a Ref
  // rather than `this` and does nothing when it is empty. `loaded` and `failed` are handed the
  // live manager, so callers have no need to capture it. The returned id is known before the
  // answer comes, which lets RequestBannerAd keep a handle on a load in progress.
  const Ref<AdsManager> self(this);
  return Primary().Load(format, unit,
                        [self, loaded = std::move(loaded), failed = std::move(failed)](
                            AdId ad, const std::optional<AdError>& error) {
                          AdsManager* ads = self.get();
                          if (ads == nullptr) return;
                          if (error) {
                            failed(*ads, *error);
                          } else {
                            loaded(*ads, ad);
                          }
                        });
}

void AdsManager::RequestAndLoadInterstitialAd(bool isSplash) {
  // An interstitial that can still be shown is kept, whichever unit it came from.
  if (Primary().CanShow(_interstitialAd)) return;
  // Stays set after a failed load and is cleared when a show starts. ShowInterstitialAd turns to
  // the second network only while it is set, so that needs a request made since the last show.
  _isRequestSend = true;
  LoadPrimary(
      AdFormat::kInterstitial, isSplash ? _splashInterstitialID : _interstitialID,
      [isSplash](AdsManager& ads, AdId ad) { ads.HandleInterstitialLoaded(ad, isSplash); },
      [](AdsManager& ads, const AdError& error) { ads.HandleInterstitialFailedToLoad(error); });
}

void AdsManager::HandleInterstitialLoaded(AdId ad, bool isSplash) {
  if (isSplash) _isSplashInterstitiialShow = true;
  // Stored at once, not after the delay, so a ShowInterstitialAd call in between can already use
  // this ad.
  _interstitialAd = ad;
  const Ref<AdsManager> self(this);
  Invoke("Interstitial_OnAdLoaded", InterstitialLoadedDelay, [self] {
    if (AdsManager* ads = self.get()) ads->Interstitial_OnAdLoaded();
  });
}

void AdsManager::HandleInterstitialFailedToLoad(const AdError& error) {
  log::Info("[AdsManager] interstitial failed to load: " + error.Describe());
  // A failed load during launch still tries for a splash ad; with nothing to show from the primary
  // network, the call goes on to the second one.
  if (LaunchSceneActive()) ShowInterstitialAd(SplashTag, nullptr);
}

void AdsManager::Interstitial_OnAdLoaded() {
  // The scene is checked after the delay because the launch scene may have ended meanwhile. An
  // interstitial from the regular unit is not shown here; it waits for a ShowInterstitialAd call.
  if (LaunchSceneActive() && _isSplashInterstitiialShow) {
    _isSplashInterstitiialShow = false;
    ShowInterstitialAd(SplashTag, nullptr);
  }
}

// Takes one of three ways: the primary network's ad, the second network's ad, or no ad. With an
// ad, `callBack` is held until the ad's end is reported; with none it runs before this returns, so
// the caller's flow continues either way. An empty `callBack` is allowed.
void AdsManager::ShowInterstitialAd(std::string_view type, std::function<void()> callBack) {
  _interstitialType = std::string(type);
  if (Primary().CanShow(_interstitialAd)) {
    _isRequestSend = false;
    // Stored before Show, so that an end reported during that call already finds it.
    _interstitialCallBack = std::move(callBack);
    const Ref<AdsManager> self(this);
    AdShowListener listener;
    listener.on_show_failed = [self](const AdError& error) {
      log::Warning("[AdsManager] interstitial failed to show: " + error.Describe());
      if (AdsManager* ads = self.get()) ads->OnInterstitialShowFailed();
    };
    listener.on_closed = [self](AdShowEnd /*end*/) {
      if (AdsManager* ads = self.get()) ads->Interstitial_OnAdClosed();
    };
    Primary().Show(_interstitialAd, std::move(listener));
    return;
  }
  SecondaryAdsManager* second = SecondaryAdsManager::Inst();
  // Starts a load for want of one. Unless it finishes within the call, the check below still fails
  // and the ad serves a later request.
  if (!SecondaryAdsManager::IsSecondaryInterstitialLoad && second != nullptr)
    second->Load_Interstitial_Ad();
  if (SecondaryAdsManager::IsSecondaryInterstitialLoad && _isRequestSend && second != nullptr) {
    _isRequestSend = false;
    _interstitialCallBack = std::move(callBack);
    second->Show_Interstitial_Ad();
    return;
  }
  if (callBack) callBack();
}

void AdsManager::Interstitial_OnAdClosed() {
  const Ref<AdsManager> self(this);
  Invoke("Interstitial_Close", InterstitialCloseDelay, [self] {
    if (AdsManager* ads = self.get()) ads->Interstitial_Close();
  });
}

void AdsManager::Interstitial_Close() {
  // Only an interstitial shown under the splash tag moves the launch screen on and resets the
  // launch count. _interstitialType was recorded when the show was asked for.
  if (_interstitialType == SplashTag) {
    SetSplashInterstitialShowCount(1);
    if (LaunchScreen* launch = World::Current().FindObjectOfType<LaunchScreen>(true))
      launch->LoadNextScreen();
  }
  RunInterstitialCallBack();
}

void AdsManager::OnInterstitialShowFailed() {
  RunInterstitialCallBack();
}

void AdsManager::RunInterstitialCallBack() {
  // The continuation runs once, whoever reports the end.
  std::function<void()> then = std::move(_interstitialCallBack);
  // A moved-from std::function has no guaranteed state, so it is emptied explicitly. This comes
  // before the call because `then` may show another interstitial and store a new continuation.
  _interstitialCallBack = nullptr;
  if (then) then();
}

// ---- Banner ----

void AdsManager::RequestBannerAd() {
  // Lets go of the earlier banner first, loaded or still loading, so that its id is not lost when
  // _bannerView is overwritten.
  DestroyPrimaryBanner();
  _bannerView = LoadPrimary(
      AdFormat::kBanner, _bannerID,
      [](AdsManager& /*ads*/, AdId banner) {
        const AdContent* content = Primary().Content(banner);
        log::Error("Banner view loaded an ad with response : " +
                   (content != nullptr ? content->response : std::string()));
        Primary().ShowBanner(banner);
      },
      [](AdsManager& ads, const AdError& error) {
        // Only the banner in use is answered: one destroyed before its answer hears nothing.
        ads._bannerView = kNoAd;
        // The second network's banner stands in when the primary one has none.
        if (SecondaryAdsManager* second = SecondaryAdsManager::Inst()) second->ShowBannerAd();
        log::Error("Banner view failed to load an ad with error : " + error.Describe());
      });
}

void AdsManager::DestroyPrimaryBanner() {
  if (_bannerView == kNoAd) return;
  Primary().Destroy(_bannerView);
  _bannerView = kNoAd;
}

void AdsManager::DestroyBannerAd() {
  SecondaryAdsManager::HideBannerAd();
  DestroyPrimaryBanner();
}

// ---- Rewarded videos ----

void AdsManager::RequestAndLoadRewardedAd(std::string_view type) {
  // Recorded even when a load is already under way, so the video that comes pays whoever asked
  // last.
  _rewardType = std::string(type);
  // A video already loaded can play without a connection, so being offline matters only when one
  // has to be fetched.
  const bool ready = Primary().CanShow(_rewardAd);
  if (!GameManager::Is_Internet_Available() && !ready) {
    Toast("Check Network Connection!");
    return;
  }
  // Must be up before the load starts: HandleRewardedAdLoaded shows the video only while the panel
  // is visible.
  SetAdLoaderPanelVisible(true);
  if (ready) {
    ShowRewardedAd();
    return;
  }
  // The outstanding load shows its video when it comes, if the panel is still up.
  if (_isRewardRequestAlreadySend) return;
  // Allows one load at a time. It is cleared when the load fails, the video closes or the show
  // fails, but not when the load succeeds. The ready check comes earlier, so a video that arrived
  // late still plays on the next request.
  _isRewardRequestAlreadySend = true;
  LoadPrimary(
      AdFormat::kRewarded, _rewardVideoID,
      [](AdsManager& ads, AdId ad) { ads.HandleRewardedAdLoaded(ad); },
      [](AdsManager& ads, const AdError& error) { ads.HandleRewardAdFailedToLoad(error); });
}

void AdsManager::ShowRewardedAd() {
  if (!Primary().CanShow(_rewardAd)) {
    log::Info("Rewarded ad is not ready yet.");
    return;
  }
  const Ref<AdsManager> self(this);
  AdShowListener listener;
  // Earning and closing are reported separately: only the first pays, so a video closed before the
  // reward is earned just takes the panel down.
  listener.on_reward_earned = [self] {
    if (AdsManager* ads = self.get()) ads->HandleUserEarnedReward();
  };
  listener.on_closed = [self](AdShowEnd /*end*/) {
    if (AdsManager* ads = self.get()) ads->HandleRewardedAdClosed();
  };
  listener.on_show_failed = [self](const AdError& error) {
    if (AdsManager* ads = self.get()) ads->HandleRewardedAdShowFailed(error);
  };
  Primary().Show(_rewardAd, std::move(listener));
}

void AdsManager::HandleUserEarnedReward() {
  const Ref<AdsManager> self(this);
  Invoke("Give_Reward", RewardDelaySeconds, [self] {
    if (AdsManager* ads = self.get()) ads->Give_Reward();
  });
}

void AdsManager::HandleRewardedAdLoaded(AdId ad) {
  _rewardAd = ad;
  // If the panel has gone, by its own timeout or otherwise, the video is kept for the next request
  // instead of breaking in on the player.
  if (AdLoaderPanelVisible()) ShowRewardedAd();
}

void AdsManager::HandleRewardAdFailedToLoad(const AdError& error) {
  log::Info("[AdsManager] rewarded video failed to load: " + error.Describe());
  _isRewardRequestAlreadySend = false;
  // Nobody is waiting any more, so there is no fallback video and no message.
  if (!AdLoaderPanelVisible()) return;
  SecondaryAdsManager* second = SecondaryAdsManager::Inst();
  if (SecondaryAdsManager::IsSecondaryRewardVideoLoad && second != nullptr) {
    // The panel stays up; the second network takes it down.
    second->Show_Reward_Ad();
    return;
  }
  // Too late for this request, but it gives the next failure a second network video to fall back
  // on.
  if (second != nullptr) second->Load_Reward_Ad();
  Toast("Ad Not Available!");
  SetAdLoaderPanelVisible(false);
}

void AdsManager::HandleRewardedAdClosed() {
  _isRewardRequestAlreadySend = false;
  SetAdLoaderPanelVisible(false);
}

void AdsManager::HandleRewardedAdShowFailed(const AdError& error) {
  // No close follows a video that could not present: the request ends here, as a failure.
  log::Warning("[AdsManager] rewarded video failed to show: " + error.Describe());
  _isRewardRequestAlreadySend = false;
  if (AdLoaderPanelVisible()) Toast("Ad Not Available!");
  SetAdLoaderPanelVisible(false);
}

void AdsManager::Give_Reward() {
  // The tags are compared whole and the first match ends the search, so one earned reward pays one
  // screen at most.
  for (const RewardTarget& target : kRewardTargets) {
    if (target.tag != _rewardType) continue;
    target.pay();
    return;
  }
}

// ---- Native ad ----

void AdsManager::RequestNativeAd() {
  // The native ad takes the banner's place, so the banners go even when a native request is
  // already under way and the next line returns.
  DestroyBannerAd();
  if (_isRequestedForNative) return;
  _isRequestedForNative = true;
  Destroy_NativeBanner_Ad();
  const int layouts = static_cast<int>(_androidNativeID.size());
  // The one index drawn here picks the unit id and, in OnNativeAdLoad, the layout template. The
  // Android, iPhone and template lists therefore have to keep the same order, and the iPhone list
  // must be at least as long as the Android one. With test ids the draw still chooses the layout.
  _bannerType = random_.Range(0, layouts);
  const auto index = static_cast<size_t>(_bannerType);
  _nativeAdID = useTestId ? build::kAdTestNativeId
                          : (OnIOS() ? _iPhoneNativeID[index] : _androidNativeID[index]);
  LoadPrimary(
      AdFormat::kNative, _nativeAdID, [](AdsManager& ads, AdId ad) { ads.OnNativeAdLoad(ad); },
      [](AdsManager& ads, const AdError& /*error*/) { ads._isRequestedForNative = false; });
}

void AdsManager::OnNativeAdLoad(AdId ad) {
  _isRequestedForNative = false;
  // Kept even if one of the checks below gives up, so that Destroy_NativeBanner_Ad can release the
  // ad later.
  _nativeAd = ad;
  const auto index = static_cast<size_t>(_bannerType);
  World& world = World::Current();
  if (index >= nativeBannerTemplates.size() || !world.HasTemplate(nativeBannerTemplates[index])) {
    log::Warning("[AdsManager] no native layout " + std::to_string(_bannerType) +
                 "; the native ad is not shown");
    return;
  }
  GameObject* parent = FindObjectNamed(NativeAdParentName);
  if (parent == nullptr) {
    log::Warning("[AdsManager] no object named NativeAdParent; the native ad is not shown");
    return;
  }
  GameObject* layout = world.Instantiate(nativeBannerTemplates[index], parent);
  NativeBannerController* banner =
      layout != nullptr ? layout->GetComponent<NativeBannerController>() : nullptr;
  if (banner == nullptr) {
    log::Warning("[AdsManager] the native layout has no NativeBannerController");
    // A layout that cannot be filled is removed at once, so no empty frame stays on screen.
    if (layout != nullptr) world.DestroyImmediate(layout);
    return;
  }
  _nativeBanner = Ref<NativeBannerController>(banner);
  banner->Refresh_Details(ad);
  // Outside Home the layout is built and filled but hidden, ready for EnableNativeAd.
  if (CurrentScene() != flow::Scene::Home) layout->SetActive(false);
}

void AdsManager::Destroy_NativeBanner_Ad() {
  // The layout goes before the ad whose content it was given. The Ref is empty if no layout was
  // built or it has already been destroyed, and then only the ad is left to release.
  if (NativeBannerController* banner = _nativeBanner.get())
    World::Current().DestroyImmediate(&banner->gameObject());
  _nativeBanner.Reset();
  if (_nativeAd != kNoAd) Primary().Destroy(_nativeAd);
  _nativeAd = kNoAd;
}

NativeBannerController* AdsManager::nativeBanner() const {
  return _nativeBanner.get();
}

void AdsManager::EnableNativeAd() {
  if (NativeBannerController* banner = _nativeBanner.get()) banner->gameObject().SetActive(true);
}

void AdsManager::DisableNativeAd() {
  if (NativeBannerController* banner = _nativeBanner.get()) banner->gameObject().SetActive(false);
}

// ---- Quit ----

void AdsManager::OnApplicationQuit() {
  AdNetwork& primary = Primary();
  primary.Destroy(_rewardAd);
  DestroyPrimaryBanner();
  primary.Destroy(_interstitialAd);
  // Forgets the destroyed ids, so nothing that runs later during the quit tries to show them.
  _rewardAd = _interstitialAd = kNoAd;
  SecondaryAdsManager::HideBannerAd();
}

// Lets callers continue through `then` without checking for a manager: when there is none, `then`
// runs at once, as if no ad were ready.
void ShowInterstitialThen(std::string_view type, std::function<void()> then) {
  if (AdsManager* ads = AdsManager::Inst()) {
    ads->ShowInterstitialAd(type, std::move(then));
  } else if (then) {
    then();
  }
}

}  // namespace lb
