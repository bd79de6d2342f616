/*
 * Holds the segment lists of the two wheels and turns them into prize data and disc colours.
 * WheelItemsOf and WheelColoursOf keep the order of the list, so an index means the same segment
 * in the prizes, the labels and the painted disc. Each list is built on the first call and lives
 * until the program ends, so the returned references stay valid.
 */
#include "content/menus/daily_wheels.h"

#include "content/art/paint.h"

namespace lb::content {
namespace {

using art::Rgb;

WheelSegment Cash(int32_t value, float weight, Vec3 colour) {
  return {ITEM_TYPES::Cash, value, weight, colour, std::to_string(value)};
}

}  // namespace

const std::vector<WheelSegment>& WheelWithItem() {
  static const std::vector<WheelSegment> segments = {
      Cash(50, 3.0f, Rgb(235, 70, 70)),
      Cash(100, 3.0f, Rgb(40, 120, 230)),
      {ITEM_TYPES::Theme, 1, 1.0f, Rgb(150, 70, 210), "ITEM"},
      Cash(200, 2.0f, Rgb(40, 175, 95)),
      {ITEM_TYPES::MysteryBox, 1, 1.0f, Rgb(255, 150, 30), "?"},
      Cash(300, 1.5f, Rgb(20, 160, 185)),
      Cash(150, 2.5f, Rgb(230, 60, 140)),
      Cash(500, 0.5f, Rgb(30, 45, 110)),
  };
  return segments;
}

const std::vector<WheelSegment>& WheelWithoutItem() {
  static const std::vector<WheelSegment> segments = [] {
    std::vector<WheelSegment> s = WheelWithItem();
    // Index 2 must stay the item segment of the first wheel. The cash keeps its colour, and the
    // weights then add up to 15 instead of 14.5.
    s[2] = Cash(250, 1.5f, Rgb(150, 70, 210));
    return s;
  }();
  return segments;
}

std::vector<WheelItem> WheelItemsOf(const std::vector<WheelSegment>& segments) {
  std::vector<WheelItem> items;
  for (const WheelSegment& segment : segments) {
    // itemObject stays unset here; BuildWheel fills it in for a wheel on screen.
    WheelItem item;
    item.itemType = segment.kind;
    item.itemValue = segment.value;
    item.dropChance = segment.weight;
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<Vec3> WheelColoursOf(const std::vector<WheelSegment>& segments) {
  std::vector<Vec3> colours;
  for (const WheelSegment& segment : segments) colours.push_back(segment.colour);
  return colours;
}

}  // namespace lb::content
