// The ad network's rules (answers in later frames, one answer per load, one show per ad, the
// trace) and the desktop's simulated service (fill, delays, offline, replay by seed, its cards).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/desktop_ad_service.h"
#include "engine/platform/fake_ad_network.h"
#include "engine/runtime/engine.h"
#include "tests/support/trace_capture.h"

namespace lb {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// "format what" of every ad event, in order.
std::vector<std::string> AdEvents(const test::TraceCapture& trace) {
  // Requests, answers and shows share one list, so the tests can compare the order across formats
  // and networks.
  std::vector<std::string> out;
  for (const Json& e : trace.Events("ad"))
    out.push_back(e["format"].get<std::string>() + " " + e["what"].get<std::string>());
  return out;
}

// What a load's callback received, with the frame and game time at which it ran. An empty error
// means that the ad loaded.
struct Answer {
  AdId id = kNoAd;
  std::optional<AdError> error;
  uint64_t frame = 0;
  double time = 0.0;
};

class AdNetworkTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(kStep);
  }
  // A load whose answer is written into `answer`.
  AdId LoadInto(AdNetwork& network, AdFormat format, std::string_view unit,
                std::optional<Answer>& answer) {
    // The callback keeps a reference to `answer`, so that variable must live as long as frames may
    // still deliver this load.
    return network.Load(format, unit, [this, &answer](AdId id, const std::optional<AdError>& e) {
      answer = Answer{id, e, engine_.clock().frameCount(), engine_.clock().gameTime()};
    });
  }

  // Declared before the engine, so the capture is in place while the engine is built and until it
  // is gone.
  test::TraceCapture trace_;
  Engine engine_;
};

TEST_F(AdNetworkTest, EveryAnswerComesInALaterFrameAndEachAdShowsOnce) {
  FakeAdNetwork network;
  std::optional<Answer> answer;
  const AdId ad = LoadInto(network, AdFormat::kInterstitial, "unit", answer);
  // Settles the load as filled, but the callback waits for a frame.
  network.Fill(ad);
  EXPECT_FALSE(answer) << "never inside the call";
  Frames(1);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->error);
  EXPECT_TRUE(network.CanShow(ad));

  std::vector<std::string> heard;
  AdShowListener listener;
  listener.on_shown = [&] { heard.push_back("shown"); };
  listener.on_closed = [&](AdShowEnd end) {
    heard.push_back(end == AdShowEnd::kCompleted ? "completed" : "other");
  };
  listener.on_show_failed = [&](const AdError&) { heard.push_back("failed"); };
  network.Show(ad, listener);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(network.CanShow(ad)) << "an ad on its way to the screen cannot show again";
  // Lets "shown" arrive before the close, which itself is reported in the frame after.
  Frames(1);
  network.Close(ad);
  Frames(1);
  // The listener still hears "failed", while the trace list below has no second show.
  network.Show(ad, listener);  // used up: the network knows it no more, nothing is traced
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"shown", "completed", "failed"}));

  // An ad released before its answer: counted as failed, its callback never runs, and a late
  // answer is ignored.
  std::optional<Answer> dropped;
  const AdId gone = LoadInto(network, AdFormat::kRewarded, "unit", dropped);
  // Released while the answer is outstanding. The load still gets its one closing line in the
  // trace, "rewarded failed", so requests and outcomes stay balanced.
  network.Destroy(gone);
  network.Fill(gone);
  Frames(2);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(
      AdEvents(trace_),
      (std::vector<std::string>{"interstitial request", "interstitial loaded", "interstitial show",
                                "interstitial closed", "rewarded request", "rewarded failed"}));
}

TEST_F(AdNetworkTest, BannersShowAndHideWhileLoadedAndShutdownClosesWhatIsOnScreen) {
  FakeAdNetwork network;
  std::optional<Answer> banner_answer;
  std::optional<Answer> video_answer;
  std::optional<Answer> pending_answer;
  const AdId banner = LoadInto(network, AdFormat::kBanner, "b", banner_answer);
  const AdId video = LoadInto(network, AdFormat::kRewarded, "v", video_answer);
  // Left without an answer, so that shutdown finds a load still on its way.
  LoadInto(network, AdFormat::kInterstitial, "i", pending_answer);
  // Had this been remembered, the banner would appear on its own after loading, and the trace
  // would show it.
  network.ShowBanner(banner);  // not loaded yet: nothing
  network.Fill(banner);
  network.Fill(video);
  Frames(1);
  network.ShowBanner(banner);
  network.ShowBanner(banner);  // already visible: nothing
  EXPECT_TRUE(network.BannerVisible(banner));
  network.HideBanner(banner);
  EXPECT_TRUE(network.CanShow(banner)) << "hiding keeps it loaded";
  network.ShowBanner(banner);
  // An empty listener is allowed: none of the callbacks has to be set.
  network.Show(video, {});
  Frames(1);
  network.Shutdown();
  EXPECT_EQ(network.OutstandingLoads(), 0);
  // Only the full-screen ad is dismissed this way; the banner is just hidden, which the trace
  // reports as closed.
  EXPECT_EQ(network.dismissed, std::vector<AdId>{video});
  EXPECT_FALSE(pending_answer) << "the app is going: no callback";
  // Repeated or early banner calls leave no line, so each "banner show" pairs with one "banner
  // closed". Shutdown settles the three ads in the order in which they were requested.
  EXPECT_EQ(AdEvents(trace_),
            (std::vector<std::string>{"banner request", "rewarded request", "interstitial request",
                                      "banner loaded", "rewarded loaded", "banner show",
                                      "banner closed", "banner show", "rewarded show",
                                      "banner closed", "rewarded closed", "interstitial failed"}));
}

// ---- The desktop's service ----

class DesktopAdServiceTest : public AdNetworkTest {
 protected:
  DesktopAdServiceTest() { engine_.AddSystem(&service_); }
  // The service is a member of this class and goes before the engine in the base class, so the
  // engine has to let go of it here.
  ~DesktopAdServiceTest() override { engine_.RemoveSystem(&service_); }

  // Initialises both networks and lets them finish.
  void Initialise() {
    service_.primary().Initialize({}, {});
    service_.secondary().Initialize({}, {});
    // Half a second of frames, so that the networks are ready before the first load.
    Frames(30);
  }

  // A fixed seed, so the random fills and delays are the same in every run.
  DesktopAdService service_{42};
};

// One row sets the service's state and the unit to ask for, with the error expected; an empty
// error means that the load fills.
struct FillCase {
  const char* situation;
  float fill;
  bool offline;
  const char* unit;
  std::optional<AdErrorKind> error;
};

TEST_F(DesktopAdServiceTest, LoadsFillByRateFailOfflineAndRefuseAnEmptyUnitAfterTheirDelay) {
  const FillCase cases[] = {
      {"always fills", 1.0f, false, "unit", std::nullopt},
      {"never fills", 0.0f, false, "unit", AdErrorKind::kNoFill},
      {"offline", 1.0f, true, "unit", AdErrorKind::kNetworkError},
      {"no unit", 1.0f, false, "", AdErrorKind::kInvalidRequest},
  };
  Initialise();
  const DesktopAdService::NetworkSettings& d = DesktopAdService::kPrimaryDefaults;
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.situation);
    service_.SetFillRates(c.fill, c.fill);
    service_.SetOffline(c.offline);
    // Delays are drawn anew for each load, so several tries test the bounds better than one.
    for (int i = 0; i < 5; ++i) {
      std::optional<Answer> answer;
      const double asked = engine_.clock().gameTime();
      const uint64_t frame = engine_.clock().frameCount();
      LoadInto(service_.primary(), AdFormat::kInterstitial, c.unit, answer);
      // Enough frames for the longest delay: one of the two extra makes up for the fraction cut
      // off, the other leaves room for delivery.
      Frames(static_cast<int>(d.max_load_seconds / kStep) + 2);
      ASSERT_TRUE(answer);
      EXPECT_GT(answer->frame, frame);
      EXPECT_EQ(answer->error.has_value(), c.error.has_value());
      // The check above does not stop the test, so both sides are tested before they are read.
      if (answer->error && c.error) {
        EXPECT_EQ(answer->error->kind, *c.error);
      }
      // The empty unit is held only to answering in a later frame, not to the delay limits.
      if (c.unit[0] != '\0') {
        EXPECT_GE(answer->time - asked, d.min_load_seconds - 1e-3);
        // Answers arrive on frame boundaries, so one may come up to a step after its delay has run
        // out.
        EXPECT_LE(answer->time - asked, d.max_load_seconds + kStep + 1e-3);
      }
    }
  }
}

// Outcome and answer time of a run of loads on both networks.
std::vector<std::string> LoadRun(uint64_t seed, bool secondary_traffic) {
  Engine engine;
  DesktopAdService service(seed, {0.5f, 0.2f, 2.0f, 0.1f}, {0.5f, 0.2f, 2.0f, 0.1f});
  engine.AddSystem(&service);
  // Two different headlines make the choice of ad part of the recorded outcome, next to fill and
  // timing.
  service.SetPromotions({{"A", "", "", "", {}, ""}, {"B", "", "", "", {}, ""}});
  service.primary().Initialize({}, {});
  service.secondary().Initialize({}, {});
  std::vector<std::string> outcomes;
  for (int i = 0; i < 12; ++i) {
    // Asked before the primary load in each round, so random numbers shared between the networks
    // would shift everything the primary draws.
    if (secondary_traffic) service.secondary().Load(AdFormat::kRewarded, "s", {});
    service.primary().Load(AdFormat::kInterstitial, "p",
                           [&](AdId id, const std::optional<AdError>& error) {
                             const AdContent* content = service.primary().Content(id);
                             // Gives entries such as "40:A" or "40:none". The content is read only
                             // when there is no error.
                             outcomes.push_back(std::to_string(engine.clock().frameCount()) + ":" +
                                                (error ? "none" : content->headline));
                           });
    // 150 frames are 2.5 s, so a round's answer is in before the next load starts.
    for (int f = 0; f < 150; ++f) engine.RunFrame(kStep);
  }
  // The service is destroyed before the engine, so it has to be taken out first.
  engine.RemoveSystem(&service);
  return outcomes;
}

TEST(DesktopAdServiceReplayTest, ASeedReplaysTheSameAdsWhateverTheOtherNetworkDoes) {
  const std::vector<std::string> first = LoadRun(9, false);
  // One entry for each of the 12 loads; a lost or doubled answer would show here.
  ASSERT_EQ(first.size(), 12u);
  EXPECT_EQ(LoadRun(9, false), first);
  EXPECT_EQ(LoadRun(9, true), first) << "the second network draws from its own stream";
  // Guards against a seed that is ignored, which would satisfy the checks above as well.
  EXPECT_NE(LoadRun(10, false), first);
}

// Records what the service asks it to draw, and lets the test play the viewer.
class RecordingPresenter : public AdPresenter {
 public:
  bool PresentFullScreen(AdId id, AdFormat /*format*/, const AdContent& content,
                         FullScreenEvents events) override {
    shown.push_back(content.headline);
    last_id = id;
    // Kept so that the test can later report the reward and the close itself, as a viewer's
    // actions would.
    last_events = std::move(events);
    // Reports that the card was taken on.
    return true;
  }
  void DismissFullScreen(AdId id) override { dismissed.push_back(id); }
  void ShowBanner(AdId id, const AdContent& /*content*/) override { banners.push_back(id); }
  void HideBanner(AdId id) override { hidden.push_back(id); }

  std::vector<std::string> shown;
  std::vector<AdId> dismissed, banners, hidden;
  AdId last_id = kNoAd;
  FullScreenEvents last_events;
};

TEST_F(DesktopAdServiceTest, CardsReportRewardsAndSkipsAndTheAppQuittingClosesWhatIsLeft) {
  RecordingPresenter presenter;
  // With a single promotion the headline of each card is known in advance.
  service_.SetPromotions({{"Neon Night lane", "", "", "", {}, ""}});
  service_.SetFillRates(1.0f, 1.0f);
  Initialise();

  // Without anything to draw with, a show fails to present.
  std::optional<Answer> loaded;
  const AdId first = LoadInto(service_.primary(), AdFormat::kRewarded, "v", loaded);
  Frames(150);
  std::vector<std::string> heard;
  AdShowListener listener;
  listener.on_show_failed = [&](const AdError&) { heard.push_back("failed"); };
  listener.on_reward_earned = [&] { heard.push_back("reward"); };
  listener.on_closed = [&](AdShowEnd end) {
    heard.push_back(end == AdShowEnd::kSkipped ? "skipped" : "completed");
  };
  service_.primary().Show(first, listener);
  Frames(2);

  // Set only now, since the first show above needs a service with nothing to draw on.
  service_.SetPresenter(&presenter);
  for (const bool watched : {true, false}) {
    // An ad can be shown once, so each round needs a load of its own.
    const AdId video = LoadInto(service_.primary(), AdFormat::kRewarded, "v", loaded);
    Frames(150);
    service_.primary().Show(video, listener);
    Frames(2);
    ASSERT_EQ(presenter.last_id, video);
    if (watched) presenter.last_events.reward_earned();
    presenter.last_events.closed(watched ? AdShowEnd::kCompleted : AdShowEnd::kSkipped);
    // The close was reported just now but not yet passed on, so the last entry is still that of
    // the round before: "failed" from the show without a presenter, then "completed".
    EXPECT_EQ(heard.back(), watched ? "failed" : "completed") << "reported in a later frame";
    Frames(1);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "reward", "completed", "skipped"}));
  EXPECT_EQ(presenter.shown, (std::vector<std::string>{"Neon Night lane", "Neon Night lane"}));

  // Quitting: the card on screen and the banner go, the load on its way is dropped.
  const AdId banner = LoadInto(service_.primary(), AdFormat::kBanner, "b", loaded);
  const AdId card = LoadInto(service_.secondary(), AdFormat::kInterstitial, "i", loaded);
  Frames(200);
  service_.primary().ShowBanner(banner);
  service_.secondary().Show(card, {});
  // Asked just two frames before quitting, so its answer is still outstanding.
  service_.primary().Load(AdFormat::kInterstitial, "i", {});
  Frames(2);
  // Drops the earlier lines, so that the list below holds just what quitting causes.
  trace_.lines().clear();
  engine_.Quit();
  EXPECT_EQ(presenter.dismissed, std::vector<AdId>{card});
  EXPECT_EQ(presenter.hidden, std::vector<AdId>{banner});
  // The primary network's banner and pending load come first, then the card of the secondary one.
  // Every ad still open gets a closing line.
  EXPECT_EQ(AdEvents(trace_), (std::vector<std::string>{"banner closed", "interstitial failed",
                                                        "interstitial closed"}));
  EXPECT_EQ(service_.PendingCount(), 0u);
}

}  // namespace
}  // namespace lb
