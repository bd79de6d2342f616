#include "game/lane/pin_indicate_controller.h"

namespace lb {

void PinIndicateController::ResetPins() {
  down_.fill(false);
}

bool PinIndicateController::IsPinDisable(int index) const {
  return index >= 0 && index < static_cast<int>(down_.size()) && down_[static_cast<size_t>(index)];
}

void PinIndicateController::SetPinImage(int index, bool isDown) {
  if (index < 0 || index >= static_cast<int>(down_.size())) return;
  down_[static_cast<size_t>(index)] = isDown;
}

}  // namespace lb
