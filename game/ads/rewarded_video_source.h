// RewardedVideoSource: what plays rewarded videos for the ad manager.
//
// Rules: ShowRewardedVideo plays a video if one is ready and answers whether it did; `onEarned`
// runs once, on the main thread, when the viewer has earned the reward (a video closed before
// its end never runs it). No ad network stands behind the ad manager yet, so it has no source and
// no video is ever available; tests install one that plays and pays.
#pragma once

#include <functional>

namespace lb {

class RewardedVideoSource {
 public:
  virtual ~RewardedVideoSource() = default;
  virtual bool ShowRewardedVideo(std::function<void()> onEarned) = 0;
};

}  // namespace lb
