// AdPresenter: what the desktop ad service asks the game to draw. No ad network runs on the
// desktop, so its ads are the game's own promotions, drawn by the game's interface: a card over
// the whole screen for interstitials and rewarded videos, a strip at the bottom for banners.
//
// Rules: a presenter reports what the player does with a card through the events it was handed,
// on the main thread; the service passes them on to the game in a later frame. Dismissing or
// hiding takes the picture away and reports nothing.
#pragma once

#include <functional>

#include "engine/platform/ad_network.h"

namespace lb {

class AdPresenter {
 public:
  struct FullScreenEvents {
    // A video has played to its end: its reward is earned.
    std::function<void()> reward_earned;
    // The card was closed; kSkipped for a video closed before its end.
    std::function<void(AdShowEnd end)> closed;
  };

  virtual ~AdPresenter() = default;

  // Puts a card for ad `id` on screen; false when it cannot be drawn.
  virtual bool PresentFullScreen(AdId id, AdFormat format, const AdContent& content,
                                 FullScreenEvents events) = 0;
  virtual void DismissFullScreen(AdId id) = 0;
  virtual void ShowBanner(AdId id, const AdContent& content) = 0;
  virtual void HideBanner(AdId id) = 0;
};

}  // namespace lb
