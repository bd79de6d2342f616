// The game with both ad networks played by the test (FakeAdNetwork) and a network that is always
// reachable, for the ad manager, the second network, the native layout and the ad-wait panel.
#pragma once

#include "engine/platform/fake_ad_network.h"
#include "engine/platform/fake_application_services.h"
#include "engine/platform/services.h"
#include "engine/time/clock.h"
#include "game/ads/ad_loader_panel_controller.h"
#include "game/ads/ads_manager.h"
#include "game/ads/secondary_ads_manager.h"
#include "tests/game/menus/menu_fixture.h"

namespace lb::test {

class AdsFixture : public MenuFixture {
 protected:
  explicit AdsFixture(std::vector<std::pair<std::string, int>> prefs = {{"IsTutorialPlayed", 1}})
      : MenuFixture(std::move(prefs)) {
    Services::SetApp(&app_);
    Services::SetPrimaryAds(&primary_);
    Services::SetSecondaryAds(&secondary_);
  }

  static AdsManager& Ads() { return *AdsManager::Inst(); }
  static double Now() { return Clock::Current().gameTime(); }
  // Runs until the launch's interstitial request (0.8 s after the manager's first frame).
  AdId LaunchRequest() {
    EXPECT_TRUE(RunUntil([this] { return primary_.LastRequest(AdFormat::kInterstitial); }, 1.5f));
    return primary_.LastRequest(AdFormat::kInterstitial);
  }
  // Lets the second network initialise and answers its first loads: `filled` fills its
  // interstitial and its video, otherwise every load fails.
  void AnswerSecondLoads(bool filled) {
    ASSERT_TRUE(
        RunUntil([this] { return secondary_.RequestCount(AdFormat::kRewarded) > 0; }, 1.0f));
    for (const FakeAdNetwork::Request& r : secondary_.requests) {
      if (filled && r.format != AdFormat::kBanner) {
        secondary_.Fill(r.id);
      } else {
        secondary_.Fail(r.id);
      }
    }
    Frames(1);
  }

  FakeApplicationServices app_;
  FakeAdNetwork primary_{"primary"};
  FakeAdNetwork secondary_{"secondary"};
};

}  // namespace lb::test
