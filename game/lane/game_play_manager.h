// GamePlayManager: the lane's fixed numbers, the flag that says whether the next throw belongs to
// the computer opponent, and the small operations used when the ball is handled and thrown.
//
// A static class: it has no instances, and IsBallThrowAutomatic outlives every lane scene, so each
// lane game sets it when it starts. The scoring operations (naming a roll, writing the sheet) are
// declared with the score keepers.
#pragma once

#include <string>

#include "engine/object/ref.h"
#include "game/lane/lane_rules.h"
#include "game/scoring/score_data_class.h"
#include "game/scoring/score_sheet_labels.h"

namespace lb {

class GameObject;

class GamePlayManager {
 public:
  GamePlayManager() = delete;

  // The aiming range and the sideways limits (lane_rules.h holds the values).
  static constexpr float MinXForDrag = lane_rules::kMinXForDrag;
  static constexpr float MaxXForDrag = lane_rules::kMaxXForDrag;
  static constexpr float MinXBoundary = lane_rules::kMinXBoundary;
  static constexpr float MaxXBoundary = lane_rules::kMaxXBoundary;

  // True while the throw to come belongs to the computer opponent.
  static inline bool IsBallThrowAutomatic = false;

  // The spin for an indicator angle read in [0, 360): angles above 270 fold to negative ones, then
  // 5000 / 60 per degree.
  static float GetSpin(float angle);
  // The computer's spin: uniform in [-4000, 4000], both ends possible.
  static float GetRandomTorque();
  // Shows or hides an object that may be missing or destroyed (then nothing happens).
  static void EnableDisableObj(GameObject* obj, bool isEnable);
  static void EnableDisableObj(const ObjectRef& obj, bool isEnable) {
    EnableDisableObj(obj.get(), isEnable);
  }

  // The word for the roll just added to `frames` ("Split", "Open", "Spare", "Strike", "Double",
  // "Tripple", "Fourth", "Perfect" or "None"); plays "Open", "Spare" or "Strike" for those words.
  static std::string DecidePlayerPlay(const FrameList& frames);
  // The split test over the lane's pins, for the first ball of a frame only.
  static bool IsSplit(const FrameList& frames);
  static void SetScoreBoard(const FrameList& frames, const TextLabels& boxes, bool isPause);
  static void SetRoundText(FrameList&, const TextLabels& totals, const TextLabel& grand, bool);

 private:
  static constexpr float MaxSpin = 5000.0f;
  static constexpr float MaxAngle = 60.0f;
};

}  // namespace lb
