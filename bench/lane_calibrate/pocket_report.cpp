/*
 * Sorts simulated throws into rows by where the ball crossed the head pin's row, and prints strike
 * rates, mean pins and entry angles per row. Each row has a cell for all balls followed by one per
 * ball slot, and Add updates both kinds. Print writes the table first, then one summary line built
 * from the same cells.
 */
#include "bench/lane_calibrate/pocket_report.h"

#include <cstdlib>
#include <string>

namespace lb::calibrate {

void PocketTable::Cell::Add(const lane::ThrowResult& result) {
  ++throws;
  strikes += result.strike ? 1 : 0;
  pins += result.pins_down;
  // Angles are summed only for balls that reached the pins, so their mean divides by entries: of
  // 10 throws with 2 short of the pins, by 8.
  if (result.reached_pins) {
    ++entries;
    entry_degrees += result.entry_degrees;
  }
}

void PocketTable::Add(int slot, const lane::ThrowResult& result) {
  int row = kNotReached;
  if (result.reached_head_pin) {
    const int band = lane::PocketBand(result);
    // Shifts signed bands to row indexes from 0: band -kHalf is row 0 and band 0 is row kHalf.
    // Bands past either end share one row per side.
    row = band < -kHalf ? kBeyondLeft : band > kHalf ? kBeyondRight : band + kHalf;
  }
  Row& cells = rows_[static_cast<size_t>(row)];
  cells[0].Add(result);
  cells[static_cast<size_t>(1 + lane_rules::ClampedSlot(slot))].Add(result);
}

void PocketTable::PrintRow(std::FILE* out, const char* label, const Row& row) {
  std::fprintf(out, "%-8s", label);
  for (const Cell& c : row) {
    // Dashes of the same widths keep the columns aligned and avoid dividing by zero throws.
    if (c.throws == 0) {
      std::fprintf(out, " | %5d %6s %5s %6s", 0, "-", "-", "-");
      continue;
    }
    std::fprintf(out, " | %5d %5.1f%% %5.2f", c.throws, 100.0 * c.StrikeRate(),
                 static_cast<double>(c.pins) / c.throws);
    if (c.entries > 0) {
      std::fprintf(out, " %+6.2f", c.entry_degrees / c.entries);
    } else {
      std::fprintf(out, " %6s", "-");
    }
  }
  std::fputc('\n', out);
}

// The side must be -1 or 1, as it is both first band and step. Band 0 is never visited, so 0 can
// mean that no band had enough throws. A tie keeps the band nearer the centre.
int PocketTable::BestBand(int side) const {
  int best = 0;
  for (int b = side; std::abs(b) <= kHalf; b += side) {
    const Cell& c = Band(b)[0];
    if (c.throws < kMinThrowsToRank) continue;
    if (best == 0 || c.StrikeRate() > Band(best)[0].StrikeRate()) best = b;
  }
  return best;
}

void PocketTable::Print(std::FILE* out) const {
  std::fprintf(out,
               "# pocket: throws by where the ball crossed the head pin's row, in pin spacings off "
               "the centre line\n"
               "# band    | all: throws strike pins entry_deg | slot 0 | slot 1 | slot 2\n");
  PrintRow(out, "< -1", rows_[kBeyondLeft]);
  for (int b = -kHalf; b <= kHalf; ++b) {
    char label[16];
    std::snprintf(label, sizeof label, "%+.3f", static_cast<double>(b) / kHalf);
    PrintRow(out, label, Band(b));
  }
  PrintRow(out, "> +1", rows_[kBeyondRight]);
  PrintRow(out, "missed", rows_[kNotReached]);

  std::string summary = "# pocket_summary";
  auto add = [&summary](const char* format, auto... values) {
    char text[96];
    std::snprintf(text, sizeof text, format, values...);
    summary += text;
  };
  for (const int side : {-1, 1}) {
    const char* name = side < 0 ? "left" : "right";
    const int best = BestBand(side);
    if (best == 0) {
      add(" best_%s=none", name);
      continue;
    }
    add(" best_%s=%+.3f:%.1f%%", name, static_cast<double>(best) / kHalf,
        100.0 * Band(best)[0].StrikeRate());
    // The better neighbour on the same side of the head pin.
    int next = 0;
    for (const int b : {best - 1, best + 1}) {
      // With best at 1 on the right, band 0 is skipped and only 2 remains; at kHalf, only the
      // inner neighbour does.
      if (b == 0 || b * side < 0 || std::abs(b) > kHalf) continue;
      if (next == 0 || Band(b)[0].StrikeRate() > Band(next)[0].StrikeRate()) next = b;
    }
    if (next != 0) {
      add(" next_%s=%+.3f:%.1f%%", name, static_cast<double>(next) / kHalf,
          100.0 * Band(next)[0].StrikeRate());
    }
  }
  add(" head_on=%.1f%%", 100.0 * Band(0)[0].StrikeRate());
  for (int slot = 0; slot < lane_rules::kBallSlotCount; ++slot) {
    Cell pocket;
    // Pools counts from both sides before taking the rate, so 1 strike in 1 throw and 0 in 9 give
    // 10%, not 50%. The inner band must stay above 0, or the head-on band would count twice.
    for (int b = kPocketInnerBand; b <= kPocketOuterBand; ++b) {
      for (const int band : {-b, b}) {
        const Cell& c = Band(band)[static_cast<size_t>(1 + slot)];
        pocket.throws += c.throws;
        pocket.strikes += c.strikes;
      }
    }
    add(" pocket_slot%d=%.1f%%/%d", slot, 100.0 * pocket.StrikeRate(), pocket.throws);
  }
  std::fprintf(out, "%s\n", summary.c_str());
}

}  // namespace lb::calibrate
