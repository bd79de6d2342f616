// Rewarded videos: one load for requests made while it is outstanding, the reward for the screen of
// the latest tag and for no screen once it has closed, what a failed load does with and without
// the second network's video, a video that comes after the wait, no network, and a video that
// cannot present.
#include <gtest/gtest.h>

#include "tests/game/ads/ads_fixture.h"

namespace lb::test {
namespace {

// A test asks for a video by tag, answers the load by id, and follows cash, the wait panel and the
// toasts. SetUpHome settles the launch's requests first, and its flag decides whether a failed
// primary load finds a video on the second network or ends in a toast. Request counts tell a
// reused video from a new load; the second network's count already stands at 1 after SetUpHome,
// the primary's at 0. Answers take effect in a later frame, so frames run before results are read.
class RewardedTest : public AdsFixture {
 protected:
  void SetUpHome(bool second_has_video) {
    store_->SetString("PlayerName", "Ace");
    Start("Home");
    primary_.Fail(LaunchRequest());
    AnswerSecondLoads(second_has_video);
  }
  // A request whose primary load fails, and the frame the failure arrives in.
  void RequestAPrimaryFailure() {
    Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
    primary_.Fail(primary_.LastRequest(AdFormat::kRewarded));
    Frames(1);
  }
  // Keeps the trace's order, so back() is the newest message.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (const Json& e : trace_capture_.Events("toast")) texts.push_back(e["text"]);
    return texts;
  }
};

TEST_F(RewardedTest, RequestsDuringOneLoadShareItAndTheRewardGoesToTheLatestTag) {
  SetUpHome(false);
  Gm().Show_Shop_Screen();
  ASSERT_EQ(Top(), "ShopPopUp");
  const int cash = data::GeneralDataManager::Cash();
  // With no such popup open this tag could pay nothing, so the 200 at the end can only come from
  // the second request's tag.
  Ads().RequestAndLoadRewardedAd("RewardPopUp");  // no reward popup is open
  EXPECT_TRUE(AdLoaderPanelVisible());
  Seconds(0.5f);
  Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
  ASSERT_EQ(primary_.RequestCount(AdFormat::kRewarded), 1);
  const AdId video = primary_.LastRequest(AdFormat::kRewarded);
  primary_.Fill(video);
  Frames(2);
  EXPECT_EQ(primary_.presented, std::vector<AdId>{video});
  primary_.EarnReward(video);
  // One frame is shorter than the payout delay, so the reward is still pending here and the cash
  // is checked later.
  Frames(1);
  EXPECT_TRUE(Ads().IsInvoking("Give_Reward")) << "paid 0.08 s after it is earned";
  EXPECT_TRUE(AdLoaderPanelVisible()) << "until the video closes";
  primary_.Close(video);
  Frames(1);
  EXPECT_FALSE(AdLoaderPanelVisible());
  Seconds(1.5f);
  EXPECT_EQ(data::GeneralDataManager::Cash(), cash + 200) << "the shop, the latest tag, paid";
  // The closed video is used up and cannot serve this request.
  Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
  EXPECT_EQ(primary_.RequestCount(AdFormat::kRewarded), 2) << "the next request loads again";
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(RewardedTest, ARewardEarnedAfterItsPopupClosedPaysNothing) {
  SetUpHome(false);
  Gm().Show_Shop_Screen();
  const int cash = data::GeneralDataManager::Cash();
  Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
  const AdId video = primary_.LastRequest(AdFormat::kRewarded);
  primary_.Fill(video);
  Frames(2);
  // The shop has to go before the reward is earned: the latest tag still names it, but there is no
  // open screen left to pay. The 2 s wait is far longer than the 0.08 s payout delay, so a late
  // payment would be noticed.
  Gm().Hide_Popup();  // the shop goes while the video plays
  primary_.EarnReward(video);
  primary_.Close(video);
  Seconds(2.0f);
  EXPECT_EQ(data::GeneralDataManager::Cash(), cash);
}

TEST_F(RewardedTest, AFailedLoadPlaysTheSecondNetworksVideoAndTheNextRequestAsksThePrimaryAgain) {
  SetUpHome(true);
  RequestAPrimaryFailure();
  ASSERT_EQ(secondary_.presented.size(), 1u);
  EXPECT_TRUE(AdLoaderPanelVisible()) << "the second network takes it down";
  Frames(1);
  secondary_.Close(secondary_.presented[0], AdShowEnd::kCompleted);
  Frames(1);
  EXPECT_FALSE(AdLoaderPanelVisible());
  // The video that played is used up and its replacement has not been answered yet, so nothing
  // counts as loaded.
  EXPECT_FALSE(SecondaryAdsManager::IsSecondaryRewardVideoLoad);
  EXPECT_EQ(secondary_.RequestCount(AdFormat::kRewarded), 2) << "a completed video loads the next";
  Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
  EXPECT_EQ(primary_.RequestCount(AdFormat::kRewarded), 2);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(RewardedTest, ASkippedSecondVideoPaysNothingAndLeavesThePanelToItsWait) {
  SetUpHome(true);
  RequestAPrimaryFailure();
  Frames(1);
  ASSERT_EQ(secondary_.presented.size(), 1u);
  // The end reason is what differs from the completed case: a skip neither hides the panel nor
  // asks for another video, so the count stays at 1.
  secondary_.Close(secondary_.presented[0], AdShowEnd::kSkipped);
  Frames(1);
  EXPECT_TRUE(AdLoaderPanelVisible());
  EXPECT_EQ(secondary_.RequestCount(AdFormat::kRewarded), 1) << "no new video is asked for";
  // The panel's own 20 s wait with half a second of margin.
  EXPECT_TRUE(RunUntil([] { return !AdLoaderPanelVisible(); }, 20.5f));
}

TEST_F(RewardedTest, WithNoVideoAnywhereThePlayerIsToldWhyAndTheSecondNetworkLoadsForNextTime) {
  SetUpHome(false);
  RequestAPrimaryFailure();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad Not Available!"});
  EXPECT_FALSE(AdLoaderPanelVisible());
  // One load failed during SetUpHome, and this failure asked for another.
  EXPECT_EQ(secondary_.RequestCount(AdFormat::kRewarded), 2);

  // A failure after the panel went away says nothing.
  Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
  // Hiding the panel by hand acts like a wait that ran out. The failure then finds no one waiting,
  // and the toast count stays at 1.
  SetAdLoaderPanelVisible(false);
  primary_.Fail(primary_.LastRequest(AdFormat::kRewarded));
  Frames(1);
  EXPECT_EQ(Toasts().size(), 1u);

  // Offline with nothing loaded: no panel, no load.
  app_.reachability = NetworkReachability::kNotReachable;
  Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
  EXPECT_EQ(Toasts().back(), "Check Network Connection!");
  EXPECT_FALSE(AdLoaderPanelVisible());
  // Still the two loads that failed above; the offline request added none.
  EXPECT_EQ(primary_.RequestCount(AdFormat::kRewarded), 2);
}

TEST_F(RewardedTest, AVideoThatComesAfterTheWaitIsShownByTheNextRequestEvenOffline) {
  SetUpHome(false);
  Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
  ASSERT_TRUE(RunUntil([] { return !AdLoaderPanelVisible(); }, 20.5f)) << "the panel's own wait";
  const AdId video = primary_.LastRequest(AdFormat::kRewarded);
  primary_.Fill(video);
  // The video arrives with the panel down, so it is kept and not shown to a player who has moved
  // on.
  Frames(1);
  EXPECT_TRUE(primary_.presented.empty());
  app_.reachability = NetworkReachability::kNotReachable;
  // A loaded video has to be used before the network is checked, or being offline would end this
  // request in a toast.
  Ads().RequestAndLoadRewardedAd("RewardPopUp");
  EXPECT_EQ(primary_.presented, std::vector<AdId>{video});
  EXPECT_EQ(primary_.RequestCount(AdFormat::kRewarded), 1);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(RewardedTest, AVideoThatCannotPresentEndsTheRequestAsAFailure) {
  SetUpHome(false);
  primary_.present_fails = true;
  Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
  primary_.Fill(primary_.LastRequest(AdFormat::kRewarded));
  Frames(2);
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad Not Available!"});
  EXPECT_FALSE(AdLoaderPanelVisible());
  Ads().RequestAndLoadRewardedAd("ShopWatchVideo");
  // A video that failed to present is not tried again; the second request starts a new load.
  EXPECT_EQ(primary_.RequestCount(AdFormat::kRewarded), 2) << "rewarded videos still load";
}

TEST_F(RewardedTest, TheAdWaitPanelsWaitStartsAgainEachTimeItIsShown) {
  SetUpHome(false);
  SetAdLoaderPanelVisible(true);
  Seconds(15.0f);
  SetAdLoaderPanelVisible(false);
  Frames(1);
  SetAdLoaderPanelVisible(true);
  // This is 34.8 s after the first showing but 19.8 s after the second. A wait that merely resumed
  // would have ended 5 s into the second showing. The next 0.4 s bring it to 20.2 s, past the
  // limit.
  Seconds(19.8f);
  EXPECT_TRUE(AdLoaderPanelVisible()) << "a fresh 20 s from the second showing";
  Seconds(0.4f);
  EXPECT_FALSE(AdLoaderPanelVisible());
}

}  // namespace
}  // namespace lb::test
