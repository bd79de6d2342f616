// NativeBannerController: on each native-ad layout. When the ad manager has loaded a native ad it
// makes a copy of a layout under NativeAdParent on the home screen; this fills it with the ad's
// icon, headline, body, call to action and main pictures and registers the layout with the network
// as the area a player taps.
//
// Rules:
// - On its first frame the click area (`clickArea`, the layout's button) is sized to the whole
//   layout.
// - Refresh_Details: the texts and the icon always; the main pictures only when the ad has at
//   least as many as the layout has slots (otherwise every slot keeps its template picture). A
//   registration the network refuses logs "Error registering Btn!" and leaves the layout as it is.
// - Every frame off the home scene the layout hides itself; the ad manager shows it again
//   (EnableNativeAd) when the home screen returns.
// - A click asks the ad manager for a fresh native ad 0.4 s later (RequestNativeAd lets only one
//   load run, however often the ad is clicked).
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/platform/ad_network.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace lb {

class NativeBannerController : public Component {
 public:
  static constexpr float RefreshDelay = 0.4f;

  Ref<ui::RawImage> icon;
  std::vector<Ref<ui::RawImage>> graphics;
  Ref<ui::Text> titleText;
  Ref<ui::Text> descriptionText;
  Ref<ui::Text> installBtnText;
  // The layout's click area (what a phone's native view calls its box collider).
  ObjectRef clickArea;

  void Refresh_Details(AdId nativeAd);
  void On_Banner_Click();

  AdId nativeAd() const { return native_ad_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  AdId native_ad_ = kNoAd;
};

}  // namespace lb
