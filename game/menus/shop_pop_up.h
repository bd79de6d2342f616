// ShopPopUp: the shop popup (ShopPopUp), opened on top of whatever is open by the shop buttons. It
// offers 200 cash for every rewarded video watched to the end.
//
// Rules: enabled, it writes the offer into its label and hides the native ad; disabled, it shows
// the native ad again. WatchVideoButton asks for a "ShopWatchVideo" video; GiveReward (that video
// paid) flies a coin from the watch-video button to the counter's coin icon, which adds 200 as it
// lands, even when the shop has been closed by then.
#pragma once

#include "engine/object/ref.h"
#include "engine/ui/text.h"
#include "game/lane/singleton_component.h"

namespace lb {

class ShopPopUp : public SingletonComponent<ShopPopUp> {
 public:
  static constexpr int VideoReward = 200;

  Ref<ui::Text> cashTxt;
  ObjectRef watchVideoAd;

  void WatchVideoButton();
  void GiveReward();
  void Back_Button_Click();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lb
