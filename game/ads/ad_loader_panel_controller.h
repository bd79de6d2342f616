// AdLoaderPanelController: on the ad-wait panel (GameManager::adLoaderPanel, MainCanvas/AdLoader),
// the cover shown while a rewarded video is fetched. It takes the panel down by itself `waitTime`
// seconds after it was shown, so nobody waits for ever on a video that does not come.
//
// Rules: each showing gets its own full wait: being shown schedules the take-down, being hidden
// (by it or by anyone) cancels it. The panel's callers go through the functions below.
#pragma once

#include "engine/object/component.h"

namespace lb {

class AdLoaderPanelController : public Component {
 public:
  static constexpr float DefaultWaitTime = 20.0f;

  float waitTime = DefaultWaitTime;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DisablePanel();
};

// Whether the ad-wait panel is up (false when there is none).
bool AdLoaderPanelVisible();
// Puts the ad-wait panel up or takes it down (nothing when there is none).
void SetAdLoaderPanelVisible(bool visible);

}  // namespace lb
