// Interstitials: the launch's normal or splash request, the splash over the launch and its close
// going home, the play buttons waiting for an interstitial's close, the second network standing in
// once per primary request, and a show that fails to present still letting the button go on.
#include <gtest/gtest.h>

#include <optional>

#include "game/data/player_record_keys.h"
#include "tests/game/ads/ads_fixture.h"

namespace lb::test {
namespace {

// The launch's interstitial request is the hinge here: tests run frames until it appears, answer
// it by id with Fill or Fail, then read the outcome from the presented list, the stored counter
// and the trace. The counter under this key decides which ad unit the launch asks for, so
// LaunchTest and SplashTest seed it in their constructors, before a scene loads. Delays are
// checked as differences between trace times. The second network has to be answered as well before
// a test can rely on what it will or won't show.
constexpr const char* kCounter = data::keys::kSplashInterstitialShowCount;

double EventTime(const Json& event) {
  return event["t"].get<double>();
}

struct LaunchCase {
  const char* situation;
  int stored;  // 0: no value stored
  bool splash;
};

class LaunchTest : public AdsFixture, public ::testing::WithParamInterface<LaunchCase> {
 protected:
  // Zero leaves the key absent, as on a fresh install, instead of storing a literal 0. The base
  // fixture is built first, so the store exists by now.
  LaunchTest() {
    if (GetParam().stored != 0) store_->SetInt(kCounter, GetParam().stored);
  }
};

TEST_P(LaunchTest, TheLaunchAsksForASplashOnlyWhenTheCounterReadsTwo) {
  LoadScene("Intro");
  const AdId request = LaunchRequest();
  ASSERT_NE(request, kNoAd);
  // LaunchRequest stops at the frame where the request appears, so the newest ad event is taken as
  // that request.
  EXPECT_NEAR(EventTime(trace_capture_.Events("ad").back()), 0.8, 0.05);
  EXPECT_EQ(primary_.UnitOf(request),
            GetParam().splash ? Ads()._splashInterstitialID : Ads()._interstitialID);
  // In the third case 2 stays 2, because a splash that was asked for but not shown leaves the
  // counter alone; SplashTest sees it fall to 1 after a showing.
  EXPECT_EQ(store_->GetInt(kCounter), 2) << "so the launch after a normal one tries a splash";
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchTest,
                         ::testing::Values(LaunchCase{"a fresh install's first launch", 0, false},
                                           LaunchCase{"after a splash was shown", 1, false},
                                           LaunchCase{"the launch after a normal one", 2, true}),
                         [](const ::testing::TestParamInfo<LaunchCase>& param) {
                           // Test names may hold only letters, digits and underscores, so the
                           // index is used instead of the situation text with its spaces.
                           return std::to_string(param.index);
                         });

class SplashTest : public AdsFixture {
 protected:
  SplashTest() {
    store_->SetInt(kCounter, 2);
    store_->SetString("PlayerName", "Ace");
  }
  // Scans the whole capture, so it stays true after Home has loaded even if another scene follows.
  bool HomeLoaded() const {
    for (const Json& e : trace_capture_.Events("scene"))
      if (e["name"] == "Home") return true;
    return false;
  }
};

TEST_F(SplashTest, ASplashLoadedDuringTheLaunchShowsAndItsCloseGoesHome) {
  LoadScene("Intro");
  const AdId splash = LaunchRequest();
  primary_.Fill(splash);
  ASSERT_TRUE(RunUntil([this] { return !primary_.presented.empty(); }, 0.5f));
  EXPECT_EQ(primary_.presented[0], splash);
  EXPECT_EQ(Ads().interstitialType(), AdsManager::SplashTag);
  // A second with the splash up and no Home shows that neither the fill nor the showing moves the
  // launch on, which leaves the close as the cause.
  Seconds(1.0f);
  EXPECT_FALSE(HomeLoaded());
  primary_.Close(splash);
  ASSERT_TRUE(RunUntil([this] { return HomeLoaded(); }, 0.5f));
  // The loop keeps the last close. If none was traced, -1 makes the difference below far larger
  // than 0.12 s and the check fails.
  double closed = -1.0;
  for (const Json& e : trace_capture_.Events("ad"))
    if (e["what"] == "closed") closed = EventTime(e);
  EXPECT_NEAR(EventTime(trace_capture_.Events("scene").back()) - closed, 0.09, 0.03);
  EXPECT_LT(closed, 7.0) << "before the splash's own 7 s";
  EXPECT_EQ(store_->GetInt(kCounter), 1);
}

TEST_F(SplashTest, ASplashThatLoadsAfterTheLaunchNeverShowsAsOne) {
  LoadScene("Intro");
  const AdId splash = LaunchRequest();
  // The request stays unanswered, so the launch has to give up on the splash and reach Home by
  // itself.
  ASSERT_TRUE(RunUntil([this] { return HomeLoaded(); }, 7.5f));
  primary_.Fill(splash);
  Seconds(0.5f);
  EXPECT_TRUE(primary_.presented.empty());
  EXPECT_EQ(store_->GetInt(kCounter), 2) << "never shown: the next launch tries again";
  Click("MainCanvas/Home/Practice");
  EXPECT_EQ(primary_.presented, std::vector<AdId>{splash}) << "it serves the next button";
  EXPECT_EQ(Ads().interstitialType(), "ShowLoaded");
  // The ad is still up, so Practice must not have asked for its scene yet.
  EXPECT_TRUE(trace_capture_.Events("scene_request").empty());
}

// The test looks at loaded first, so present_fails matters only when loaded is true.
struct PlayCase {
  const char* situation;
  bool loaded;         // the primary interstitial loaded
  bool present_fails;  // ... but cannot present
};

class PlayButtonTest : public AdsFixture, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayButtonTest, PracticeWaitsForAnInterstitialsCloseAndOnlyForThat) {
  const PlayCase& c = GetParam();
  store_->SetString("PlayerName", "Ace");
  Start("Home");
  primary_.present_fails = c.present_fails;
  const AdId ad = LaunchRequest();
  if (c.loaded) {
    primary_.Fill(ad);
  } else {
    primary_.Fail(ad);
  }
  // The second network must end up empty too, or it could stand in for the failed primary and the
  // game would not start at once.
  AnswerSecondLoads(false);
  Click("MainCanvas/Home/Practice");
  const auto requests = [this] { return trace_capture_.Events("scene_request").size(); };
  if (!c.loaded) {
    EXPECT_EQ(requests(), 1u) << "no interstitial: the game starts at once";
    return;
  }
  if (c.present_fails) {
    // No ad is closed in this case, so the failure itself has to release the button's action.
    ASSERT_TRUE(RunUntil([&] { return requests() == 1; }, 0.1f)) << "the button still goes on";
    return;
  }
  Seconds(2.0f);
  EXPECT_EQ(requests(), 0u) << "the game waits while the interstitial is up";
  primary_.Close(ad);
  ASSERT_TRUE(RunUntil([&] { return requests() == 1; }, 0.5f));
  EXPECT_NEAR(EventTime(trace_capture_.Events("scene_request")[0]) -
                  EventTime(trace_capture_.Events("ad").back()),
              0.09, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayButtonTest,
                         ::testing::Values(PlayCase{"none to show", false, false},
                                           PlayCase{"one loaded", true, false},
                                           PlayCase{"one that cannot present", true, true}),
                         [](const ::testing::TestParamInfo<PlayCase>& param) {
                           return std::to_string(param.index);
                         });

// Permission to stand in belongs to a primary request, not to a loaded second ad. The first show
// presents it and its close makes ran 1. The second show finds another ad loaded but runs the
// callback at once, so ran is 2 with one ad presented. After a new failed primary request the
// third show presents again, and ran stays 2 because that ad is still open.
TEST_F(AdsFixture, TheSecondNetworkStandsInOncePerPrimaryRequest) {
  Start("Home");
  primary_.Fail(LaunchRequest());
  AnswerSecondLoads(true);
  ASSERT_TRUE(SecondaryAdsManager::IsSecondaryInterstitialLoad);
  int ran = 0;
  Ads().ShowInterstitialAd("ShowLoaded", [&ran] { ++ran; });
  ASSERT_EQ(secondary_.presented.size(), 1u);
  EXPECT_EQ(ran, 0);
  Frames(1);
  secondary_.Close(secondary_.presented[0], AdShowEnd::kSkipped);
  Frames(1);
  EXPECT_EQ(ran, 1) << "a completion, even a skipped one, lets the caller go on";
  EXPECT_FALSE(SecondaryAdsManager::IsSecondaryInterstitialLoad);

  // The next one loads, but stands in only after the primary network was asked again.
  secondary_.Fill(secondary_.LastRequest(AdFormat::kInterstitial));
  Frames(1);
  ASSERT_TRUE(SecondaryAdsManager::IsSecondaryInterstitialLoad);
  Ads().ShowInterstitialAd("GameOver", [&ran] { ++ran; });
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(secondary_.presented.size(), 1u);
  Ads().RequestAndLoadInterstitialAd(false);
  primary_.Fail(primary_.LastRequest(AdFormat::kInterstitial));
  Frames(1);
  Ads().ShowInterstitialAd("GameOver", [&ran] { ++ran; });
  EXPECT_EQ(secondary_.presented.size(), 2u);
  EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace lb::test
