/*
 * Drives the application services through their public calls, once as the desktop version and once
 * as a fake. The desktop object takes a connection probe in its constructor, so a test sets the
 * network state instead of depending on the machine. Calls that leave the program, such as opening
 * a link, are checked by their return value and by the trace events they add, so the capture is
 * created before the calls it counts. The last part checks how the current service is looked up
 * and replaced.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/desktop_application_services.h"
#include "engine/platform/fake_application_services.h"
#include "engine/platform/services.h"
#include "tests/support/trace_capture.h"

namespace lb {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

TEST(DesktopApplicationServicesTest, IdentityAndSwitches) {
  DesktopApplicationServices app([] { return true; });
  EXPECT_EQ(app.PackageId(), "com.laneblitz.game");
  EXPECT_EQ(app.ProductName(), "Lane Blitz");
  // MatchesRegex has to match the whole string, so "1.2" and "1.2.3-beta" would both fail.
  EXPECT_THAT(app.Version(), MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
  EXPECT_EQ(app.PlatformName(), "Linux");

  EXPECT_EQ(app.TargetFrameRate(), DesktopApplicationServices::kDefaultTargetFrameRate);
  // The value comes back as given, so a rate this high is not clamped.
  app.SetTargetFrameRate(1000);
  EXPECT_EQ(app.TargetFrameRate(), 1000);
  EXPECT_TRUE(app.MultiTouchEnabled());
  app.SetMultiTouchEnabled(false);
  EXPECT_FALSE(app.MultiTouchEnabled());

  EXPECT_FALSE(app.QuitRequested());
  // Quit only records a request: the test runs on after it, and a second call leaves the flag set.
  app.Quit();
  app.Quit();
  EXPECT_TRUE(app.QuitRequested());
}

TEST(DesktopApplicationServicesTest, ReachabilityFollowsTheMachineUnlessOffline) {
  bool connected = true;
  // The probe captures the variable by reference, so each change below shows in the next
  // Reachability call. That holds only if the probe is asked again rather than its first answer
  // kept.
  DesktopApplicationServices app([&connected] { return connected; });
  EXPECT_EQ(app.Reachability(), NetworkReachability::kViaLocalAreaNetwork);
  connected = false;
  EXPECT_EQ(app.Reachability(), NetworkReachability::kNotReachable);
  connected = true;
  // The probe says connected here, so only the offline switch can cause the next answer.
  app.SetOffline(true);
  EXPECT_TRUE(app.Offline());
  EXPECT_EQ(app.Reachability(), NetworkReachability::kNotReachable);
  app.SetOffline(false);
  EXPECT_EQ(app.Reachability(), NetworkReachability::kViaLocalAreaNetwork);

  // Without a probe the machine's interfaces decide; offline still wins.
  DesktopApplicationServices machine;
  // The test host may or may not have a network, so only the offline answer can be asserted.
  machine.SetOffline(true);
  EXPECT_EQ(machine.Reachability(), NetworkReachability::kNotReachable);
}

// With link opening off (headless) nothing is started, but every call is checked, logged and
// traced just as it would be with a real handler.
TEST(DesktopApplicationServicesTest, OpenUrlFiltersSchemesAndTracesEveryCall) {
  DesktopApplicationServices app([] { return true; });
  app.SetUrlOpeningEnabled(false);
  std::vector<std::string> warnings;
  // The sink writes into a local vector and so must be removed before that vector goes away. It is
  // removed ahead of the first ASSERT, which could leave the test early.
  const int sink = log::AddSink([&warnings](LogLevel level, std::string_view message) {
    if (level == LogLevel::kWarning) warnings.emplace_back(message);
  });
  test::TraceCapture trace;

  EXPECT_TRUE(app.OpenUrl("https://example.com/store?id=com.laneblitz.game"));
  EXPECT_TRUE(app.OpenUrl("mailto:help@example.com?subject=Lane%20Blitz&body="));
  EXPECT_FALSE(app.OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(app.OpenUrl("x; rm -rf ~"));
  log::RemoveSink(sink);

  // One warning for each refused link and none for the accepted ones.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr("file:///etc/passwd"));
  // Events come in call order: 0 and 1 are the accepted links, 2 and 3 the refused ones.
  const std::vector<Json> events = trace.Events("open_url");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["url"], "https://example.com/store?id=com.laneblitz.game");
  EXPECT_EQ(events[0]["accepted"], true);
  EXPECT_EQ(events[1]["accepted"], true);
  EXPECT_EQ(events[2]["url"], "file:///etc/passwd");
  EXPECT_EQ(events[2]["accepted"], false);
  EXPECT_EQ(events[3]["accepted"], false);
}

TEST(DesktopApplicationServicesTest, RefusedLinksNeverReachTheHandler) {
  // Opening is on here: a refused link must be turned away before any handler is started.
  DesktopApplicationServices app([] { return true; });
  ASSERT_TRUE(app.UrlOpeningEnabled());
  EXPECT_FALSE(app.OpenUrl("javascript:alert(1)"));
  // Contains a good web link, but the text does not begin with its scheme.
  EXPECT_FALSE(app.OpenUrl("-x https://example.com"));
}

TEST(FakeApplicationServicesTest, RecordsCallsAndAnswersAsSet) {
  FakeApplicationServices app;
  test::TraceCapture trace;
  EXPECT_EQ(app.PlatformName(), "Android");
  app.platform_name = "iOS";
  EXPECT_EQ(app.PlatformName(), "iOS");
  app.reachability = NetworkReachability::kViaCarrierData;
  EXPECT_EQ(app.Reachability(), NetworkReachability::kViaCarrierData);

  EXPECT_TRUE(app.OpenUrl("https://a.example"));
  // A false result changes only the answer: the link is still recorded and traced.
  app.open_url_result = false;
  EXPECT_FALSE(app.OpenUrl("mailto:b@example.com"));
  EXPECT_THAT(app.opened_urls, ElementsAre("https://a.example", "mailto:b@example.com"));
  EXPECT_EQ(trace.Events("open_url").size(), 2u);

  app.SetTargetFrameRate(1000);
  EXPECT_THAT(app.frame_rate_requests, ElementsAre(1000));
  EXPECT_FALSE(app.QuitRequested());
  app.Quit();
  EXPECT_EQ(app.quit_calls, 1);
  EXPECT_TRUE(app.QuitRequested());
}

TEST(ServicesTest, DefaultIsTheDesktopAndInstalledFakesTakeOver) {
  // Clears whatever is installed, so that App falls back to the desktop service.
  Services::SetApp(nullptr);
  ApplicationServices& fallback = Services::App();
  EXPECT_NE(dynamic_cast<DesktopApplicationServices*>(&fallback), nullptr);
  // The same address twice shows that the fallback is kept, not built anew for each call.
  EXPECT_EQ(&Services::App(), &fallback);
  {
    // Nothing uninstalls the fake by hand; the end of this block has to be enough to bring the
    // fallback back.
    FakeApplicationServices fake;
    Services::SetApp(&fake);
    EXPECT_EQ(&Services::App(), &fake);
    Services::App().Quit();
    EXPECT_EQ(fake.quit_calls, 1);
  }
  // A destroyed service is never current.
  EXPECT_EQ(&Services::App(), &fallback);
}

TEST(NetworkReachabilityTest, Names) {
  EXPECT_EQ(NetworkReachabilityName(NetworkReachability::kNotReachable), "not_reachable");
  EXPECT_EQ(NetworkReachabilityName(NetworkReachability::kViaCarrierData), "carrier_data");
  EXPECT_EQ(NetworkReachabilityName(NetworkReachability::kViaLocalAreaNetwork),
            "local_area_network");
}

}  // namespace
}  // namespace lb
