// The home screen's native ad (filled, hidden and shown again by the popups and by leaving the
// home scene, refreshed once however often it is clicked) and the lane's banner with the second
// network's banner standing in.
#include <gtest/gtest.h>

#include "content/ui_kit/ui_kit_art.h"
#include "engine/ui/image.h"
#include "game/ads/native_banner_controller.h"
#include "tests/game/ads/ads_fixture.h"

namespace lb::test {
namespace {

// Ads are answered by hand: a test fills or fails a native or banner request by id, runs a frame
// or two so the manager can react, then inspects the layout object or each network's banner
// visibility. StartHome comes first and leaves both networks without an interstitial, so the
// Practice click in GoToLane leads straight to the lane. The image list is the part of the ad
// content that varies between tests.
AdContent Promotion(std::vector<std::string> images) {
  return {"Neon Night lane", "A new lane to roll on.", "GET IT",
          "Thumb/Theme/3",   std::move(images),        ""};
}

class NativeAdTest : public AdsFixture {
 protected:
  NativeAdTest() { store_->SetString("PlayerName", "Ace"); }
  void StartHome() {
    Start("Home");
    primary_.Fail(LaunchRequest());
    AnswerSecondLoads(false);
  }
  AdId NativeRequest() const { return primary_.LastRequest(AdFormat::kNative); }
  // Null means the manager holds no native ad at all; a hidden ad still returns its object, so
  // tests can tell hidden from gone.
  static GameObject* Layout() {
    NativeBannerController* banner = Ads().nativeBanner();
    return banner != nullptr ? &banner->gameObject() : nullptr;
  }
  // A failed ASSERT leaves only this helper, and the calling test carries on with the failure
  // recorded. The extra second gives the lane time to send the banner request that a test reads
  // right afterwards.
  void GoToLane() {
    Click("MainCanvas/Home/Practice");
    ASSERT_TRUE(RunUntil([] { return CurrentScene() == flow::Scene::GamePlaySF; }, 1.0f));
    Seconds(1.0f);
  }
  void GoHome() {
    SceneController::Instance()->GoTo_GamePlayScene_At_SplashOff();
    Seconds(1.0f);
  }
};

TEST_F(NativeAdTest, TheNativeAdIsFilledAndHiddenByPopupsAndOffTheHomeScene) {
  StartHome();
  const AdId ad = NativeRequest();
  ASSERT_NE(ad, kNoAd);
  // The banner type is used as an index into the unit ids, so the enum's order and the table's
  // order must agree.
  EXPECT_EQ(primary_.UnitOf(ad), Ads()._androidNativeID[static_cast<size_t>(Ads().bannerType())]);
  primary_.Fill(ad, Promotion({"Thumb/Theme/3", "Thumb/Theme/4"}));
  Frames(2);
  // Kept for the whole test, so that comparing it with Layout() later shows the same object being
  // hidden and shown, not a new one.
  GameObject* layout = Layout();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->parent()->name(), AdsManager::NativeAdParentName);
  EXPECT_TRUE(layout->activeInHierarchy());
  const NativeBannerController& banner = *Ads().nativeBanner();
  EXPECT_EQ(banner.titleText->text(), "Neon Night lane");
  EXPECT_EQ(banner.descriptionText->text(), "A new lane to roll on.");
  EXPECT_EQ(banner.installBtnText->text(), "GET IT");

  // The settings popup hides it while it is open and shows the same ad again when it closes.
  Click("MainCanvas/Home/Settings");
  ASSERT_EQ(Top(), "SettingPopUp");
  EXPECT_FALSE(layout->activeSelf());
  Click("MainCanvas/Popups/SettingPopUp/Panel/Close");
  EXPECT_EQ(Layout(), layout) << "the same ad again";
  EXPECT_TRUE(layout->activeSelf());
  // The matching popup hides it when it opens.
  Click("MainCanvas/Home/Match");
  EXPECT_FALSE(layout->activeSelf());
  Click("MainCanvas/Popups/MultiPlayerFind/Panel/Back");
  EXPECT_TRUE(layout->activeSelf()) << "the home screen shows it again";

  GoToLane();
  EXPECT_FALSE(layout->activeSelf()) << "hidden off the home scene";
  GoHome();
  EXPECT_EQ(Layout(), layout);
  EXPECT_TRUE(layout->activeInHierarchy());
  // The count covers the whole test: the start, both popups, the lane and the way back cost one
  // request in total.
  EXPECT_EQ(primary_.RequestCount(AdFormat::kNative), 1) << "an existing layout is not reloaded";
}

TEST_F(NativeAdTest, ALayoutMadeOffTheHomeSceneStartsHiddenAndSlotsWithoutPicturesKeepTheirs) {
  StartHome();
  const AdId ad = NativeRequest();
  // The order matters: the request is made on Home but answered in the lane, so the layout is
  // created where it must not be seen.
  GoToLane();
  primary_.Fill(ad, Promotion({}));
  Frames(2);
  GameObject* layout = Layout();
  ASSERT_NE(layout, nullptr);
  EXPECT_FALSE(layout->activeSelf());
  for (const Ref<ui::RawImage>& slot : Ads().nativeBanner()->graphics)
    EXPECT_EQ(slot->texture(), content::KitArt().coin.texture) << "the template's picture";
  GoHome();
  EXPECT_TRUE(layout->activeInHierarchy());
}

TEST_F(NativeAdTest, ClicksWithinTheRefreshDelayAskForOneFreshAd) {
  StartHome();
  primary_.Fill(NativeRequest(), Promotion({"Thumb/Theme/3", "Thumb/Theme/4"}));
  Frames(2);
  ASSERT_NE(Layout(), nullptr);
  // The clicks fall at 0 and 0.2 s and the check at 0.9 s. The second click goes through
  // nativeBanner() again, so the clicked ad has to survive at least until then.
  Ads().nativeBanner()->On_Banner_Click();
  Seconds(0.2f);
  Ads().nativeBanner()->On_Banner_Click();
  Seconds(0.7f);
  // The home screen's own request plus one refresh; a refresh for each click would make 3.
  EXPECT_EQ(primary_.RequestCount(AdFormat::kNative), 2);
  EXPECT_EQ(Layout(), nullptr) << "the clicked ad is gone while the fresh one loads";
  primary_.Fill(NativeRequest(), Promotion({}));
  Frames(2);
  EXPECT_NE(Layout(), nullptr);
}

TEST_F(NativeAdTest, TheLaneAsksForTheBannerAndTheSecondNetworksStandsInWhenItFails) {
  StartHome();
  GoToLane();
  AdId banner = primary_.LastRequest(AdFormat::kBanner);
  ASSERT_NE(banner, kNoAd);
  primary_.Fill(banner);
  Frames(1);
  EXPECT_TRUE(primary_.BannerVisible(banner));

  // A failed banner hands over to the second network, which shows its own once it has one.
  const SecondaryAdsManager& second = *SecondaryAdsManager::Inst();
  // Asking again takes the visible banner down at once, before the new load has been answered.
  Ads().RequestBannerAd();
  EXPECT_FALSE(primary_.BannerVisible(banner)) << "the banner is replaced";
  primary_.Fail(primary_.LastRequest(AdFormat::kBanner));
  Frames(1);
  EXPECT_FALSE(secondary_.BannerVisible(second.banner())) << "none loaded: it asks for one";
  // The failure made the second network ask for a banner, and second.banner() is the id of that
  // pending request.
  secondary_.Fill(second.banner());
  Frames(1);
  Ads().RequestBannerAd();
  banner = primary_.LastRequest(AdFormat::kBanner);
  primary_.Fill(banner);
  Frames(1);
  ASSERT_TRUE(primary_.BannerVisible(banner));
  // Called directly because this primary load succeeded, so no failure hands over to the second
  // network.
  SecondaryAdsManager::Inst()->ShowBannerAd();
  EXPECT_TRUE(secondary_.BannerVisible(second.banner()));
  EXPECT_FALSE(primary_.BannerVisible(banner)) << "the two never show together";

  GoHome();
  EXPECT_FALSE(secondary_.BannerVisible(second.banner())) << "the home screen removes it";
  EXPECT_TRUE(secondary_.CanShow(second.banner())) << "hidden, still loaded";
}

}  // namespace
}  // namespace lb::test
