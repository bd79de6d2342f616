// A rewarded-video source for tests that stands in for an ad network that pays: each video asked
// for is shown and, watched to the end, earns its reward at once (or when the test says, with
// `hold`). `ready` false answers that no video is available; `watched_to_the_end` false closes
// each video before its end, so it earns nothing.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "game/ads/rewarded_video_source.h"

namespace lb::test {

class PayingRewardedVideos : public RewardedVideoSource {
 public:
  bool ShowRewardedVideo(std::function<void()> onEarned) override {
    if (!ready) return false;
    ++shown;
    if (!watched_to_the_end) return true;
    if (hold) {
      held.push_back(std::move(onEarned));
    } else {
      onEarned();
    }
    return true;
  }
  // The held videos end now and earn their rewards.
  void EarnHeld() {
    std::vector<std::function<void()>> earned = std::move(held);
    held.clear();
    for (const auto& fn : earned) fn();
  }

  bool ready = true;
  bool watched_to_the_end = true;
  bool hold = false;
  int shown = 0;
  std::vector<std::function<void()>> held;
};

}  // namespace lb::test
