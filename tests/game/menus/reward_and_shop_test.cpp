// The reward popup (a cash prize with its double-by-video offer, an item prize granted and put in
// use, the cash fallback when nothing is locked) and the shop's video offer, with rewarded videos
// that pay, that are not available, and that end after their popup has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/menus/reward_pop_up_controller.h"
#include "game/menus/shop_pop_up.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/support/paying_rewarded_videos.h"

namespace lb::test {
namespace {

using GDM = data::GeneralDataManager;

// Starts from the home screen with videos that the test controls. ShowRewardPopUp is called
// directly, as if the wheel had stopped, so each test chooses the kind of prize and its amount
// itself.
class RewardTest : public MenuFixture {
 protected:
  RewardTest() { store_->SetString("PlayerName", "Ace"); }
  // The home screen with the daily wheel open, as the wheel hands a prize over.
  void StartOnTheWheel() {
    Start("Home");
    videos_.Install();
    Gm().Show_Popup(Popup::DailySpin, true);
  }
  // Looks the component up afresh on the active popup, so use it only while the reward popup is on
  // top.
  RewardPopUpController& Reward() {
    return *GDM::ActivePopUpObj()->GetComponent<RewardPopUpController>();
  }
  static bool Shown(const ObjectRef& object) { return object->activeSelf(); }
  // Makes the item draw predictable: with one ball left out, that ball is the only prize still
  // locked. Passing -1 leaves nothing out. Each thumb's name must be a number, as it is parsed
  // into the item's id.
  static void OwnAllBut(int ball) {
    const auto all = [](const std::vector<data::NamedSprite>& thumbs) {
      std::vector<int32_t> owned;
      for (const data::NamedSprite& t : thumbs) owned.push_back(std::stoi(t.name));
      return owned;
    };
    GDM::PurchaseTheme() = all(GDM::AllThemeThumb());
    GDM::PurchasePin() = all(GDM::AllPinThumb());
    GDM::PurchaseBall() = all(GDM::AllBallThumb());
    // Removes by value, not by position: 2 takes out the ball with id 2 wherever it stands in the
    // list.
    std::erase(GDM::PurchaseBall(), ball);
  }

  PayingRewardedVideos videos_;
};

TEST_F(RewardTest, ACashPrizeLandsAfterItsWaitAndAVideoPaysItAgain) {
  StartOnTheWheel();
  const int cash = GDM::Cash();
  const double opened = Clock::Current().gameTime();
  Gm().ShowRewardPopUp(true, 300);
  EXPECT_EQ(Stack(), (std::vector<Popup>{Popup::DailySpin, Popup::Reward}));
  EXPECT_TRUE(Shown(Reward().cashObj));
  // While the video offer is open the claim button is hidden; the two swap places once the video
  // has paid.
  EXPECT_TRUE(Shown(Reward().doubleRewardObj));
  EXPECT_FALSE(Shown(Reward().claimButtonObj));
  EXPECT_EQ(Reward().amountText->text(), "+300");
  // Stops at the first change of the balance, so the clock read below gives the moment the coin
  // landed.
  ASSERT_TRUE(RunUntil([&] { return GDM::Cash() != cash; }, 3.0f));
  EXPECT_EQ(GDM::Cash(), cash + 300);
  // A wait of 0.5 s and then 1.05 s for the coin make 1.55 s, within 0.05 s.
  EXPECT_NEAR(Clock::Current().gameTime() - opened, 0.5 + 1.05, 0.05);
  Click("MainCanvas/Popups/Reward/Panel/DoubleReward/WatchVideo");
  Seconds(PayingRewardedVideos::kPaidAfterSeconds);
  EXPECT_FALSE(Shown(Reward().doubleRewardObj));
  EXPECT_TRUE(Shown(Reward().claimButtonObj));
  Seconds(2.0f);
  // 300 for the prize and 300 again for the video.
  EXPECT_EQ(GDM::Cash(), cash + 600);
  Click("MainCanvas/Popups/Reward/Panel/ClaimButton/Claim");
  EXPECT_EQ(Stack(), std::vector<Popup>{Popup::DailySpin}) << "the wheel is on top again";
  EXPECT_EQ(Top(), "DailySpin");
}

TEST_F(RewardTest, AnItemPrizeIsGrantedAndPutInUseWithoutAVideoOffer) {
  StartOnTheWheel();
  ASSERT_GT(GDM::AllBallThumb().size(), 2u);
  OwnAllBut(2);
  const int cash = GDM::Cash();
  // The 50 is the amount paid when no item is left to win. Here ball 2 is still locked, so it must
  // not be paid.
  Gm().ShowRewardPopUp(false, 50);
  RewardPopUpController& reward = Reward();
  EXPECT_TRUE(Shown(reward.ballTheme));
  EXPECT_FALSE(Shown(reward.bgThemeObj));
  EXPECT_FALSE(Shown(reward.pinTheme));
  EXPECT_TRUE(reward.ballSp->sprite() == *GDM::FindThumb(GDM::AllBallThumb(), 2));
  EXPECT_NE(std::find(GDM::PurchaseBall().begin(), GDM::PurchaseBall().end(), 2),
            GDM::PurchaseBall().end());
  // Owning the ball is not enough: the prize also becomes the one in use.
  EXPECT_EQ(GDM::CurrentBall(), 2);
  EXPECT_FALSE(Shown(reward.cashObj));
  EXPECT_FALSE(Shown(reward.doubleRewardObj));
  EXPECT_TRUE(Shown(reward.claimButtonObj));
  Seconds(2.0f);
  EXPECT_EQ(GDM::Cash(), cash) << "an item pays no cash";
}

TEST_F(RewardTest, AnItemPrizeWithNothingLockedPaysItsCashAndAPrizeClosedAtOnceStillPays) {
  StartOnTheWheel();
  OwnAllBut(-1);
  const int cash = GDM::Cash();
  Gm().ShowRewardPopUp(false, 50);
  EXPECT_TRUE(Shown(Reward().cashObj));
  EXPECT_TRUE(Shown(Reward().doubleRewardObj));
  EXPECT_EQ(Reward().rewardCash(), 50);
  // Clicked before the 0.5 s wait is over, so the payment must outlive the popup that started it.
  Click("MainCanvas/Popups/Reward/Panel/DoubleReward/NoThanks");
  EXPECT_EQ(Top(), "DailySpin");
  Seconds(2.0f);
  EXPECT_EQ(GDM::Cash(), cash + 50) << "declining the video keeps the prize";
}

TEST_F(RewardTest, TheShopPaysForAVideoEvenWhenClosedRightAfterIt) {
  Start("Home");
  videos_.Install();
  const int cash = GDM::Cash();
  Click("MainCanvas/Home/Shop");
  ASSERT_EQ(Top(), "ShopPopUp");
  EXPECT_EQ(ShopPopUp::Inst()->cashTxt->text(), "200");
  Click("MainCanvas/Popups/ShopPopUp/Panel/WatchVideo");
  Seconds(
      PayingRewardedVideos::kPaidAfterSeconds);  // the reward is handed over as the video closes
  Click("MainCanvas/Popups/ShopPopUp/Panel/Back");
  EXPECT_TRUE(Stack().empty());
  // Long enough for the coin to land after the shop has closed.
  Seconds(1.5f);
  EXPECT_EQ(GDM::Cash(), cash + 200);
}

// Goes through three videos in one shop visit: one that is not available, one broken off early,
// and one that pays only after the shop has gone. The balance is compared once at the end, so a
// payment from any of them would show.
TEST_F(RewardTest, NoVideoOrAVideoEndingAfterItsPopupHasGonePaysNothing) {
  Start("Home");
  videos_.ready = false;
  videos_.Install();
  const int cash = GDM::Cash();
  Click("MainCanvas/Home/Shop");
  Click("MainCanvas/Popups/ShopPopUp/Panel/WatchVideo");
  Frames(1);  // the network's answer
  ASSERT_EQ(Events("toast").size(), 1u) << "no video to show";
  EXPECT_EQ(Events("toast")[0]["text"], "Ad Not Available!");
  videos_.ready = true;
  videos_.watched_to_the_end = false;
  Click("MainCanvas/Popups/ShopPopUp/Panel/WatchVideo");
  Frames(2);
  EXPECT_EQ(videos_.shown, 1);
  videos_.watched_to_the_end = true;
  // Holds the reward back until EarnHeld is called, so the test can close the shop in between.
  videos_.hold = true;
  Click("MainCanvas/Popups/ShopPopUp/Panel/WatchVideo");
  Frames(2);
  ASSERT_EQ(videos_.held.size(), 1u);
  // Must come before EarnHeld, as the case is a reward that arrives with no popup left to take it.
  Gm().Hide_Popup();  // the shop goes while the video still plays
  videos_.EarnHeld();
  Seconds(2.0f);
  EXPECT_EQ(GDM::Cash(), cash);
  // Still the one toast from the first attempt: the broken-off video and the late one add no
  // message.
  EXPECT_EQ(Events("toast").size(), 1u);
}

}  // namespace
}  // namespace lb::test
