// The desktop's ads as the player meets them: the interstitial card whose close button comes after
// 2 s and which owns the back key, the rewarded video whose early close is a skip, and the banner
// strip under the lane, all through the desktop's own ad service.
#include <gtest/gtest.h>

#include "content/game_content/ad_promotions.h"
#include "engine/platform/desktop_ad_service.h"
#include "engine/ui/text.h"
#include "game/ads/promotion_cards.h"
#include "game/ads/promotion_presenter.h"
#include "tests/game/ads/ads_fixture.h"

namespace lb::test {
namespace {

// The desktop ad service runs here as an engine system, so its loads advance with the frames, and
// its presenter puts the cards under AdCanvas. Tests wait for an ad or a card with RunUntil, act
// through clicks and the back key, then look the card up by path again, because closing removes
// it. Skips, rewards and scene requests are read from the trace. Both network slots in Services
// point at this one service.
class PromotionCardsTest : public MenuFixture {
 protected:
  PromotionCardsTest() {
    store_->SetString("PlayerName", "Ace");
    service_.SetPromotions(content::AdPromotions());
    service_.SetPresenter(&presenter_);
    engine_->AddSystem(&service_);
    Services::SetApp(&app_);
    Services::SetPrimaryAds(&service_.primary());
    Services::SetSecondaryAds(&service_.secondary());
  }
  // The service dies with this class's members, before the base fixture and its engine. Clearing
  // the slots and removing the system first keeps both from pointing at a dead object.
  ~PromotionCardsTest() override {
    Services::SetPrimaryAds(nullptr);
    Services::SetSecondaryAds(nullptr);
    engine_->RemoveSystem(&service_);
  }

  static AdsManager& Ads() { return *AdsManager::Inst(); }
  GameObject* Find(const std::string& path) const { return engine_->world().FindByPath(path); }
  size_t Count(const std::string& what) const {
    size_t n = 0;
    for (const Json& e : Events("ad")) n += e["what"] == what ? 1 : 0;
    return n;
  }

  FakeApplicationServices app_;
  DesktopAdService service_{7, {1.0f, 0.4f, 1.0f, 0.1f}, {1.0f, 0.4f, 1.0f, 0.1f}};
  PromotionPresenter presenter_;
};

TEST_F(PromotionCardsTest, AnInterstitialCardClosesAfterTwoSecondsAndKeepsTheBackKey) {
  Start("Home");
  // Practice clicked before the ad is ready would start the game without a card.
  ASSERT_TRUE(
      RunUntil([] { return Services::PrimaryAds().CanShow(Ads().interstitialAd()); }, 3.0f));
  Click("MainCanvas/Home/Practice");
  Frames(1);
  GameObject* card = Find("AdCanvas/Interstitial");
  ASSERT_NE(card, nullptr);
  GameObject* close = card->Find("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeSelf());
  PressBack();
  EXPECT_NE(Find("AdCanvas/Interstitial"), nullptr) << "not closable yet";
  EXPECT_EQ(Top(), "") << "the home screen's back key (the quit popup) waits under the card";
  // The frames already run with the card up come on top of these two seconds, so the 2 s mark is
  // surely passed.
  Seconds(2.0f);
  EXPECT_TRUE(close->activeSelf());
  EXPECT_TRUE(Events("scene_request").empty());
  // This press removes the card, so card and close must not be used after it.
  PressBack();
  EXPECT_EQ(Find("AdCanvas/Interstitial"), nullptr);
  EXPECT_EQ(Top(), "") << "the key that closed the card does nothing else";
  ASSERT_TRUE(RunUntil([this] { return !Events("scene_request").empty(); }, 0.3f));
}

TEST_F(PromotionCardsTest, AVideoClosedEarlyIsASkipAndOneWatchedToItsEndIsPaid) {
  Start("Home");
  // The skip goes first in the same session, so the watched round also shows that a skip leaves
  // the manager able to load and show another video. Final counts of one skip and one reward mean
  // neither round logged the other's outcome.
  for (const bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
    ASSERT_TRUE(RunUntil([this] { return Find("AdCanvas/RewardedVideo") != nullptr; }, 2.5f));
    const auto* video = Find("AdCanvas/RewardedVideo")->GetComponent<VideoCardController>();
    EXPECT_EQ(video->countdownText->text(), "Reward in 5");
    EXPECT_EQ(video->closeLabel->text(), "SKIP");
    if (watch) {
      // The countdown starts at 5, which leaves half a second to spare.
      ASSERT_TRUE(RunUntil([video] { return video->finished(); }, 5.5f));
      Frames(2);
      EXPECT_EQ(video->countdownText->text(), "Reward earned!");
      EXPECT_EQ(video->closeLabel->text(), "CLOSE");
      // The reward is only scheduled when the video ends, so this has to be checked within a few
      // frames, before it is paid.
      EXPECT_TRUE(Ads().IsInvoking("Give_Reward"));
    } else {
      // Two seconds into a five-second video, well short of its end.
      Seconds(2.0f);
    }
    Click("AdCanvas/RewardedVideo/Close");
    Frames(1);
    EXPECT_EQ(Find("AdCanvas/RewardedVideo"), nullptr);
    EXPECT_FALSE(AdLoaderPanelVisible());
  }
  EXPECT_EQ(Count("skipped"), 1u);
  EXPECT_EQ(Count("reward"), 1u);
}

TEST_F(PromotionCardsTest, TheBannerStripSitsUnderTheLaneAndGoesHomeWithThePlayer) {
  Start("GamePlaySF");
  ASSERT_TRUE(RunUntil([this] { return Find("AdCanvas/Banner") != nullptr; }, 4.0f));
  // Read the strip only while the player is in the lane; going home removes its object.
  const ui::RectTransform& strip = ui::RectOf(*Find("AdCanvas/Banner"));
  EXPECT_NEAR(strip.ScreenBounds().y, 0.0f, 0.5f) << "along the bottom of the screen";
  SceneController::Instance()->GoTo_GamePlayScene_At_SplashOff();
  Seconds(1.0f);
  EXPECT_EQ(Find("AdCanvas/Banner"), nullptr);
}

}  // namespace
}  // namespace lb::test
