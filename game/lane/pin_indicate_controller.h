// PinIndicateController: a pin diagram, ten small pin images that show which pins of the current
// rack are down. The lane has two: the player's and the opponent's. Slot k is the pin whose index
// is k.
#pragma once

#include <array>

#include "game/lane/singleton_component.h"

namespace lb {

class PinIndicateController : public SingletonComponent<PinIndicateController> {
 public:
  void ResetPins();
  bool IsPinDisable(int index) const;
  void SetPinImage(int index, bool isDown);

 protected:
  void OnEnable() override { ResetPins(); }

 private:
  std::array<bool, 10> down_{};
};

}  // namespace lb
