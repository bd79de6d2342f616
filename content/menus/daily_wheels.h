// The daily wheel's two wheels: eight segments each, in wheel order (segment 0 starts at the top
// and the others follow clockwise), with their prize, weight, colour and label. The first wheel
// has an item segment (a theme, ball or pin the player does not own yet); the second, shown once
// everything is owned, has more cash in its place.
//
//   segment  with an item         without one          weight
//   0        50 cash              50 cash              3
//   1        100 cash             100 cash             3
//   2        an item              250 cash             1 / 1.5
//   3        200 cash             200 cash             2
//   4        a mystery box        a mystery box        1
//   5        300 cash             300 cash             1.5
//   6        150 cash             150 cash             2.5
//   7        500 cash             500 cash             0.5
//
// A mystery box is an item or 200 to 599 cash at even odds (50 cash when nothing is locked).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/menus/wheel_items.h"

namespace lb::content {

struct WheelSegment {
  ITEM_TYPES kind;
  int32_t value;  // the cash of a Cash segment (1 for the others)
  float weight;
  Vec3 colour;
  std::string label;
};

const std::vector<WheelSegment>& WheelWithItem();
const std::vector<WheelSegment>& WheelWithoutItem();

// The segments as the wheel's data (no objects on screen), for the wheel and its simulation.
std::vector<WheelItem> WheelItemsOf(const std::vector<WheelSegment>& segments);
std::vector<Vec3> WheelColoursOf(const std::vector<WheelSegment>& segments);

}  // namespace lb::content
