/*
 * Holds the wheel's arithmetic, apart from any scene object. Drop chances act as relative weights:
 * WeightedPick turns a number between 0 and TotalWeight of the same list into a segment index, and
 * LandingAngle turns an index into a rotation. SimulateSpins repeats the draw and tallies the
 * results.
 */
#include "game/menus/wheel_items.h"

namespace lb {

std::string_view ItemTypeName(ITEM_TYPES type) {
  switch (type) {
    case ITEM_TYPES::Cash:
      return "Cash";
    case ITEM_TYPES::Theme:
      return "Theme";
    case ITEM_TYPES::MysteryBox:
      return "MysteryBox";
    case ITEM_TYPES::None:
      break;
  }
  return "None";
}

float TotalWeight(const std::vector<WheelItem>& items) {
  float total = 0.0f;
  for (const WheelItem& item : items) total += item.dropChance;
  return total;
}

// Subtracts weights until `r` is used up: with weights 50, 30, 20 and r = 60 it goes to 10, then
// -20, and returns 1. An empty list returns -1.
int WeightedPick(const std::vector<WheelItem>& items, float r) {
  if (items.empty()) return -1;
  for (size_t i = 0; i < items.size(); ++i) {
    r -= items[i].dropChance;
    if (r <= 0.0f) return static_cast<int>(i);
  }
  // Reached when rounding, or an `r` above the total, leaves a remainder after the last weight.
  return static_cast<int>(items.size()) - 1;
}

float LandingAngle(int spinTime, SPIN_DIRECTION direction, int segment, int segmentCount) {
  if (segmentCount <= 0) return 0.0f;
  const float s = 360.0f / static_cast<float>(segmentCount);
  const float turns = static_cast<float>(spinTime) * 360.0f *
                      (direction == SPIN_DIRECTION::CounterClockwise ? -1.0f : 1.0f);
  // Aims at the segment's middle. For 3 turns, segment 2 of 8: 1080 + 90 + 22.5 = 1192.5, or
  // -967.5 counter-clockwise; both rest at 112.5.
  return turns + s * static_cast<float>(segment) + s / 2.0f;
}

WheelResults SimulateSpins(const std::vector<WheelItem>& items, int numberOfSpins, Random& random) {
  WheelResults results;
  const float total = TotalWeight(items);
  for (int i = 0; i < numberOfSpins; ++i) {
    const int pick = WeightedPick(items, random.Range(0.0f, total));
    if (pick >= 0) results.itemsWon.push_back(items[static_cast<size_t>(pick)]);
  }
  // None gets no line of its own, so the counts can add up to less than the number of items won.
  for (const ITEM_TYPES type : {ITEM_TYPES::Cash, ITEM_TYPES::Theme, ITEM_TYPES::MysteryBox}) {
    int found = 0;
    for (const WheelItem& won : results.itemsWon) found += won.itemType == type ? 1 : 0;
    results.output +=
        "Found " + std::string(ItemTypeName(type)) + " " + std::to_string(found) + " time(s).\n";
  }
  return results;
}

std::string SimulationSummary(const WheelResults& results) {
  return "Results from " + std::to_string(results.itemsWon.size()) + " won items:\n" +
         results.output;
}

}  // namespace lb
