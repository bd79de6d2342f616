// The table lane-calibrate --pocket prints: throws binned by where the ball met the rack (the
// eighth-of-a-spacing bands of PocketBand, from -1 to +1 pin spacings, plus the throws beyond them
// either side and those that never reached the head pin's row), each band with its throws, strike
// rate, mean pins and mean entry angle, for all balls and for each ball slot.
//
// Below the table, one summary line picks out the figures the lane is tuned to: the best band
// either side of the head pin (the bands off the centre line up to a spacing out) with its better
// neighbour on the same side, the head-on band, and each slot's strike rate in the pocket (the
// bands 1/8 to 3/8 of a spacing either side). A band needs kMinThrowsToRank throws to be ranked.
#pragma once

#include <array>
#include <cstdio>

#include "content/lane/lane_throw.h"
#include "game/lane/lane_rules.h"

namespace lb::calibrate {

class PocketTable {
 public:
  static constexpr int kMinThrowsToRank = 10;
  static constexpr int kBandCount = 2 * lane::kPocketBandsPerSpacing + 1;
  static constexpr int kPocketInnerBand = 1;  // 1/8 of a spacing off the centre line
  static constexpr int kPocketOuterBand = 3;  // 3/8

  // Adds one roll of a ball in `slot` (0-2).
  void Add(int slot, const lane::ThrowResult& result);
  void Print(std::FILE* out) const;

 private:
  struct Cell {
    int throws = 0;
    int strikes = 0;
    long pins = 0;
    int entries = 0;             // throws that reached the pins
    double entry_degrees = 0.0;  // summed over those

    void Add(const lane::ThrowResult& result);
    double StrikeRate() const { return throws > 0 ? static_cast<double>(strikes) / throws : 0.0; }
  };
  // All balls, then one a slot.
  using Row = std::array<Cell, 1 + lane_rules::kBallSlotCount>;

  // Rows: the bands from -1 to +1 spacings, then beyond -1, beyond +1, never reached.
  static constexpr int kBeyondLeft = kBandCount;
  static constexpr int kBeyondRight = kBandCount + 1;
  static constexpr int kNotReached = kBandCount + 2;
  std::array<Row, kBandCount + 3> rows_{};

  static void PrintRow(std::FILE* out, const char* label, const Row& row);
  // The band (from -kPocketBandsPerSpacing) of the best ranked band on one side (-1 or +1), or 0
  // when none has enough throws.
  int BestBand(int side) const;
  const Row& Band(int band) const { return rows_[static_cast<size_t>(band + kHalf)]; }
  static constexpr int kHalf = lane::kPocketBandsPerSpacing;
};

}  // namespace lb::calibrate
