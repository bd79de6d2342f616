// WheelManager: one wheel of the daily wheel popup. It draws a prize by weight, turns the wheel so
// that the prize's segment stops under the pointer, and hands the prize to the reward popup.
//
// Rules:
// - SpinTheWheel: the weighted draw (game/menus/wheel_items.h), a spin time drawn from minSpinTime
//   up to maxSpinTime - 1 whole seconds, then the spin: the glow hides, the wheel turns from where
//   it is to LandingAngle in spinTime seconds with in-out sine easing, "FortuneWheel" plays, and a
//   second later the glow shows and the prize goes to GameManager::ShowRewardPopUp: Cash its value,
//   Theme an item (50 cash when nothing is locked), MysteryBox an item or 200..599 cash at even
//   odds, None nothing. Then the popup starts the wait for the next free spin, and 0.2 s later the
//   wheel counts as at rest again.
// - is_Wheel_Spinning is true from the start of a spin until 0.2 s after the prize was handed over.
// - spinCurves: the spin uses in-out sine easing; the curves are kept for the wheel's look and do
//   not shape it. An empty list is logged and given the straight curve from (0, 0) to (1, 1).
// - Trace: {"ev":"wheel","segment":i,"kind":"None"|"Cash"|"Theme"|"MysteryBox","value":n} when a
//   spin starts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/time/routine.h"
#include "game/menus/wheel_items.h"

namespace lb {

class WheelManager : public Component {
 public:
  static constexpr int32_t ItemPrizeFallbackCash = 50;
  static constexpr int32_t MysteryCashMin = 200;
  static constexpr int32_t MysteryCashMax = 600;  // excluded
  static constexpr float RewardDelaySeconds = 1.0f;
  static constexpr float RestDelaySeconds = 0.2f;

  std::vector<WheelItem> wheelItems;
  SPIN_DIRECTION spinDirection = SPIN_DIRECTION::Clockwise;
  std::vector<SpinCurve> spinCurves;
  int32_t minSpinTime = 3;
  int32_t maxSpinTime = 4;
  ObjectRef spinObject;

  WheelItem winningItem;
  bool is_Wheel_Spinning = false;

  void SpinTheWheel();
  // The weighted draw into winningItem; also appended to wheelResults when one is given.
  void PickWinningItem(WheelResults* wheelResults = nullptr);
  // Draws `numberOfSpins` prizes without spinning and logs the summary; returns the record.
  WheelResults SimulateTheWheel(int numberOfSpins);
  // Turns the wheel's first child to -360 / n degrees (whole numbers), a layout aid.
  void ResetRotation();

  // The position of winningItem in wheelItems (-1 before the first draw).
  int winningIndex() const { return winning_index_; }

 private:
  Routine AnimateSpin(float spinTime, WheelItem winning);
  Routine GiveReward(WheelItem winning);

  int winning_index_ = -1;
};

}  // namespace lb
