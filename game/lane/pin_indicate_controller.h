// PinIndicateController: a pin diagram, ten small pin images that show which pins of the current
// rack are down. The lane has two, the player's and the opponent's, reached through
// GamePlayController::playerPin / opponentPin.
//
// Rules: slot k is the pin whose index is k; it shows pinDown when that pin is down, else
// pinStand. Enabling the diagram stands every pin. MoveThis slides the diagram's horizontal
// anchored position over 0.5 s (linear) to 190 when isIn is true and to 20 otherwise, negated for
// the player's diagram; at the end the diagram is shown exactly when isIn is false (so isIn slides
// it aside and hides it). A new slide replaces one still running.
#pragma once

#include <array>
#include <vector>

#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "game/lane/singleton_component.h"

namespace lb {

class PinIndicateController : public SingletonComponent<PinIndicateController> {
 public:
  static constexpr int kPinCount = 10;
  static constexpr float kAsideX = 190.0f;
  static constexpr float kShownX = 20.0f;
  static constexpr float kSlideSeconds = 0.5f;

  std::vector<Ref<ui::Image>> pins;  // slot k: the pin whose index is k
  ui::Sprite pinStand;
  ui::Sprite pinDown;

  void ResetPins();
  bool IsPinDisable(int index) const;
  void SetPinImage(int index, bool isDown);
  void MoveThis(bool isPlayer, bool isIn);

 protected:
  void OnEnable() override { ResetPins(); }

 private:
  std::array<bool, kPinCount> down_{};
  TweenHandle slide_;
};

}  // namespace lb
