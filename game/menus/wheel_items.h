// The daily wheel's data: the prize kinds, the spin directions, one segment (WheelItem), the result
// of a simulation (WheelResults), and the rules that need no wheel on screen: the weighted draw,
// where a spin comes to rest, and the simulation's summary.
//
// Rules:
// - The weighted draw walks the segments in order, subtracting each weight from a number drawn
//   from 0 to the total weight (both ends possible), and stops at the first segment that takes it
//   to 0 or below, or at the last. With every weight zero it is always the first segment.
// - A wheel of n segments rests with the middle of segment i under the pointer when its z rotation
//   is (i + 0.5) x 360 / n degrees; a spin of t seconds makes t full turns on the way (clockwise
//   adds them, counter-clockwise takes them away).
// - A simulation's output counts the prizes of every kind but None, in enumeration order
//   ("Found Cash 3 time(s).\nFound Theme 0 time(s).\n..."); its summary puts
//   "Results from N won items:\n" before it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/object/ref.h"

namespace lb {

enum class ITEM_TYPES : int32_t { None = 0, Cash = 1, Theme = 2, MysteryBox = 3 };
enum class SPIN_DIRECTION : int32_t { Clockwise = 0, CounterClockwise = 1 };

// "None", "Cash", "Theme" or "MysteryBox".
std::string_view ItemTypeName(ITEM_TYPES type);

// One segment of a wheel, in wheel order.
struct WheelItem {
  ObjectRef itemObject;  // the segment's object on the wheel
  float dropChance = 1.0f;
  ITEM_TYPES itemType = ITEM_TYPES::None;
  int32_t itemValue = 1;  // the cash of a Cash segment
  std::string prefix = "x";
  std::string affix;
};

struct WheelResults {
  std::string output;
  std::vector<WheelItem> itemsWon;
};

// A curve of the spin's shape, as keys of (time, value) from (0, 0) to (1, 1).
struct SpinCurveKey {
  float time = 0.0f;
  float value = 0.0f;
};
using SpinCurve = std::vector<SpinCurveKey>;

// The position of the segment the weighted draw picks for `r` (0 .. total weight); -1 for none.
int WeightedPick(const std::vector<WheelItem>& items, float r);
float TotalWeight(const std::vector<WheelItem>& items);

// The z rotation a spin ends at: spinTime full turns plus the middle of segment `segment`.
float LandingAngle(int spinTime, SPIN_DIRECTION direction, int segment, int segmentCount);

// `numberOfSpins` draws from `random` into a new record; `output` counts them by kind.
WheelResults SimulateSpins(const std::vector<WheelItem>& items, int numberOfSpins, Random& random);
// "Results from N won items:\n" followed by the record's `output`.
std::string SimulationSummary(const WheelResults& results);

}  // namespace lb
