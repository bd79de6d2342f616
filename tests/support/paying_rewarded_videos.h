// An ad network for tests that pays: installed (Install) as the primary network, on a network that
// is reachable, it fills every rewarded video asked for and plays it; watched to its end the video
// earns its reward and closes, in the frames after the request as a real network answers (or
// earns when the test says, with `hold`). `ready` false answers every load with "no fill";
// `watched_to_the_end` false closes each video before its end (a skip), so it earns nothing.
// Every other format is never filled.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/fake_ad_network.h"
#include "engine/platform/fake_application_services.h"
#include "engine/platform/services.h"
#include "game/ads/ads_manager.h"

namespace lb::test {

class PayingRewardedVideos : public FakeAdNetwork {
 public:
  // From a request to its reward reaching the screen: the load's answer, the show's, and the ad
  // manager's own delay.
  static constexpr float kPaidAfterSeconds = AdsManager::RewardDelaySeconds + 3.0f / 60.0f;

  void Install() {
    Services::SetApp(&reachable_);
    Services::SetPrimaryAds(this);
  }
  // The held videos end now and earn their rewards.
  void EarnHeld() {
    for (const AdId video : held) {
      EarnReward(video);
      Close(video);
    }
    held.clear();
  }

  bool ready = true;
  bool watched_to_the_end = true;
  bool hold = false;
  int shown = 0;
  std::vector<AdId> held;

 protected:
  void DoLoad(AdId id, AdFormat format, const std::string& unit) override {
    FakeAdNetwork::DoLoad(id, format, unit);
    if (format == AdFormat::kRewarded && ready) {
      Fill(id);
    } else {
      Fail(id);
    }
  }
  void DoPresent(AdId id, AdFormat format, const AdContent& content) override {
    FakeAdNetwork::DoPresent(id, format, content);
    ++shown;
    if (!watched_to_the_end) {
      Close(id, AdShowEnd::kSkipped);
    } else if (hold) {
      held.push_back(id);
    } else {
      EarnReward(id);
      Close(id);
    }
  }

 private:
  FakeApplicationServices reachable_;
};

}  // namespace lb::test
