// lane-calibrate: throws balls down the headless lane and prints what they knock down, to tune the
// lane, pin and ball physics against numbers instead of by feel.
//
//   lane-calibrate [--grid] [--no-spin] [--uniform-turns] [--segments N] [--quiet] [--pocket]
//   lane-calibrate --random N [--aimed] [--no-spin] [--seed S] [--segments N] [--quiet] [--pocket]
//   lane-calibrate --throw X,YAW,SPIN,SLOT [--segments N]
//
// The grid is a fair spread of throws a player could make: lines evenly across the aiming range,
// and from each line turns that aim the ball evenly across the rack (see --help). The random mode
// checks the safety rules over any throws. --pocket bins the throws by where they meet the rack
// (pocket_report.h). One line per throw (with --pocket or --quiet, only failed ones), then the
// totals:
//   # failures=F max_cpu_ms=C max_step_ms=S rolls_over_25ms=R steps_over_1ms=K
//   throws=N strikes=S gutters=G mean_pins=M max_settle_s=T cpu_ms_per_roll=C
// The exit status is 1 when a throw broke a safety rule.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/lane_calibrate/pocket_report.h"
#include "content/lane/lane_throw.h"
#include "engine/core/random.h"

namespace {

using lb::lane::ThrowInput;
using lb::lane::ThrowOptions;
using lb::lane::ThrowResult;

constexpr double kRollBudgetMs = 25.0;
constexpr double kStepBudgetMs = 1.0;

struct Totals {
  int throws = 0;
  int strikes = 0;
  int gutters = 0;
  long pins = 0;
  float max_settle = 0.0f;
  double cpu_ms = 0.0;
  double max_cpu_ms = 0.0;
  double max_step_ms = 0.0;
  int failures = 0;
  int slow_rolls = 0;  // over the roll budget
  int slow_steps = 0;  // rolls with a step over the step budget
};

void Report(const ThrowInput& in, const ThrowResult& r, Totals& totals, bool quiet) {
  ++totals.throws;
  totals.strikes += r.strike ? 1 : 0;
  totals.gutters += r.gutter ? 1 : 0;
  totals.pins += r.pins_down;
  totals.max_settle = std::max(totals.max_settle, r.settle_seconds);
  totals.cpu_ms += r.cpu_ms;
  totals.max_cpu_ms = std::max(totals.max_cpu_ms, r.cpu_ms);
  totals.max_step_ms = std::max(totals.max_step_ms, r.max_step_ms);
  totals.slow_rolls += r.cpu_ms > kRollBudgetMs ? 1 : 0;
  totals.slow_steps += r.max_step_ms > kStepBudgetMs ? 1 : 0;
  const bool bad = r.any_nan || r.pin_left_world || r.pins_down < 0 || r.pins_down > 10 ||
                   r.settle_seconds > 10.0f || r.roll_timed_out;
  totals.failures += bad ? 1 : 0;
  if (quiet && !bad) return;
  std::string down;
  for (bool d : r.down) down += d ? 'x' : '.';
  std::printf(
      "x=%.2f yaw=%+.1f spin=%+6.0f slot=%d pins=%2d %s strike=%d gutter=%d roll_s=%.2f "
      "settle_s=%.2f head_x=%.2f entry_deg=%+.2f vx_oil_end=%+.2f vx_pins=%+.2f cpu_ms=%.1f "
      "settle_cpu_ms=%.1f awake=%d%s\n",
      in.x, in.yaw_degrees, in.spin, in.ball_slot, r.pins_down, down.c_str(), r.strike ? 1 : 0,
      r.gutter ? 1 : 0, r.roll_seconds, r.settle_seconds, r.ball_x_at_head_pin, r.entry_degrees,
      r.ball_vx_at_oil_end, r.ball_vx_at_pins, r.cpu_ms, r.settle_cpu_ms, r.awake_body_steps,
      bad ? " FAIL" : "");
}

ThrowInput Make(float x, float yaw, float spin, int slot) {
  ThrowInput in;
  in.x = x;
  in.yaw_degrees = yaw;
  in.spin = spin;
  in.ball_slot = slot;
  in.mass = lb::lane::kBallMasses[static_cast<size_t>(slot)];
  return in;
}

constexpr char kUsage[] =
    "usage: lane-calibrate [--grid] [--no-spin] [--uniform-turns] [--segments N] [--quiet] "
    "[--pocket]\n"
    "       lane-calibrate --random N [--aimed] [--no-spin] [--seed S] [--segments N] "
    "[--quiet] [--pocket]\n"
    "       lane-calibrate --throw X,YAW,SPIN,SLOT [--segments N]\n"
    "\n"
    "Throws balls down the headless lane and prints one line per throw and a line of totals.\n"
    "A throw's line gives, among the pins down, where the ball crossed the head pin's row\n"
    "(head_x), its direction as it reached the pins (entry_deg, degrees, + towards larger x) and\n"
    "its sideways speed at the oil's end and there (vx_oil_end, vx_pins, units/s).\n"
    "\n"
    "--grid (the default): 9 lines evenly across the aiming range (x 13.28 to 29.52); from each\n"
    "  line, 13 turns that aim the ball evenly across the rack, so that without spin it crosses\n"
    "  the head pin's row every quarter pin spacing from the left-most to the right-most back\n"
    "  pin (1.5 pin spacings either side of the centre line), within the game's +-6 degrees;\n"
    "  each with the three ball slots and full left, no and full right spin (-2500, 0, 2500).\n"
    "--no-spin: the grid without spin only.\n"
    "--uniform-turns: the grid with the turns -6, -3, 0, 3, 6 degrees from every line instead.\n"
    "--random N: N random throws: any line, any turn within +-6 degrees, spin -4000 to 4000,\n"
    "  any slot, drawn from --seed S (default 1).\n"
    "--aimed (with --random): the turn aims anywhere across the rack, as the grid's do;\n"
    "  with --no-spin, without spin.\n"
    "--throw X,YAW,SPIN,SLOT: one throw, e.g. --throw 23.2,0.4,0,1 (the listing rounds x and\n"
    "  yaw, and a roll through the rack depends on every digit).\n"
    "--segments N: pin hull segments (default: the game's).\n"
    "--quiet: print only failed throws and the totals.\n"
    "--pocket: instead of a line per throw (failed throws are still listed), a table of the\n"
    "  throws binned by where the ball's centre crossed the head pin's row, in bands an eighth\n"
    "  of a pin spacing wide centred from -1 to +1 spacings off the centre line (and the throws\n"
    "  beyond them): each band's throws, strike rate, mean pins and mean entry angle (the\n"
    "  ball's direction as it reached the pins, degrees, + towards larger x), all balls and\n"
    "  then each ball slot; then the best band either side of the head pin and its better\n"
    "  neighbour on that side, the head-on band, and each slot's strike rate in the pocket\n"
    "  (the bands 1/8 to 3/8 of a spacing either side).\n"
    "\n"
    "A throw fails on a NaN, a pin leaving the world or sinking through the deck, a count\n"
    "outside 0-10, a count later than 10 s after the ball left the lane, or a ball that never\n"
    "left it; the exit status is then 1. The line above the totals gives the failures, the\n"
    "slowest roll and step, and how many rolls broke the cost budget (25 ms of CPU from the\n"
    "throw to the count; 1 ms for one 0.02 s step).\n";

// Aims across the rack reach this far either side of the centre line at the head pin's row: to
// the left-most and right-most back pins.
constexpr float kHalfRack = 1.5f * lb::lane::kPinSpacing;

// The turn from line x that makes a ball without spin cross the head pin's row at target_x,
// within the game's +-6 degrees.
float TurnTowards(float x, float target_x) {
  const float reach = lb::lane::kHeadPinZ - lb::lane::kBallRestPosition.z;
  return std::clamp(std::atan2(target_x - x, reach) * lb::kRadToDeg, -6.0f, 6.0f);
}

// A whole number of at least `min` for option `name`, or exit with a message.
long long Number(const std::string& name, const char* text, long long min) {
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < min || value > 1000000000LL) {
    std::fprintf(stderr, "lane-calibrate: %s needs a whole number of at least %lld, not '%s'\n",
                 name.c_str(), min, text);
    std::exit(2);
  }
  return value;
}

// "X,YAW,SPIN,SLOT" as one throw, or exit with a message.
ThrowInput ParseThrow(const char* text) {
  float x = 0.0f, yaw = 0.0f, spin = 0.0f;
  int slot = 0;
  char extra = 0;
  if (std::sscanf(text, "%f,%f,%f,%d%c", &x, &yaw, &spin, &slot, &extra) != 4 ||
      !std::isfinite(x) || !std::isfinite(yaw) || !std::isfinite(spin) || slot < 0 || slot > 2) {
    std::fprintf(stderr,
                 "lane-calibrate: --throw needs X,YAW,SPIN,SLOT (numbers, slot 0-2), not '%s'\n",
                 text);
    std::exit(2);
  }
  return Make(x, yaw, spin, slot);
}

}  // namespace

int main(int argc, char** argv) {
  int random_throws = 0;
  uint64_t seed = 1;
  bool spin = true;
  bool uniform_turns = false;
  bool aimed = false;
  bool quiet = false;
  bool pocket = false;
  std::optional<ThrowInput> one_throw;
  ThrowOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "lane-calibrate: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--random") {
      random_throws = static_cast<int>(Number(arg, next(), 1));
    } else if (arg == "--seed") {
      seed = static_cast<uint64_t>(Number(arg, next(), 0));
    } else if (arg == "--segments") {
      options.pin_hull_segments = static_cast<int>(Number(arg, next(), 3));
    } else if (arg == "--no-spin") {
      spin = false;
    } else if (arg == "--aimed") {
      aimed = true;
    } else if (arg == "--uniform-turns") {
      uniform_turns = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--pocket") {
      pocket = true;
    } else if (arg == "--throw") {
      one_throw = ParseThrow(next());
    } else if (arg == "--grid") {
      random_throws = 0;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "lane-calibrate: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }

  Totals totals;
  lb::calibrate::PocketTable table;
  auto run = [&](const ThrowInput& in) {
    const ThrowResult r = lb::lane::SimulateThrow(in, options);
    Report(in, r, totals, quiet || pocket);
    table.Add(in.ball_slot, r);
  };
  if (one_throw) {
    Report(*one_throw, lb::lane::SimulateThrow(*one_throw, options), totals, false);
  } else if (random_throws > 0) {
    lb::Random random(seed);
    for (int i = 0; i < random_throws; ++i) {
      const float x = random.Range(lb::lane::kMinXForDrag, lb::lane::kMaxXForDrag);
      float yaw = random.Range(-6.0f, 6.0f);
      float s = random.Range(-4000.0f, 4000.0f);
      if (aimed) {
        yaw = TurnTowards(x, lb::lane::kCenterX + random.Range(-kHalfRack, kHalfRack));
        if (!spin) s = 0.0f;
      }
      const int slot = random.Range(0, 3);
      run(Make(x, yaw, s, slot));
    }
  } else {
    const int lines = 9;
    const int aims = 13;
    const float uniform_yaws[] = {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f};
    std::vector<float> spins{0.0f};
    if (spin) spins = {-2500.0f, 0.0f, 2500.0f};
    for (int l = 0; l < lines; ++l) {
      const float x = lb::lane::kMinXForDrag + (lb::lane::kMaxXForDrag - lb::lane::kMinXForDrag) *
                                                   static_cast<float>(l) / (lines - 1);
      std::vector<float> yaws;
      if (uniform_turns) {
        yaws.assign(std::begin(uniform_yaws), std::end(uniform_yaws));
      } else {
        for (int a = 0; a < aims; ++a) {
          yaws.push_back(TurnTowards(x, lb::lane::kCenterX - kHalfRack +
                                            2.0f * kHalfRack * static_cast<float>(a) / (aims - 1)));
        }
      }
      for (float yaw : yaws) {
        for (float s : spins) {
          for (int slot = 0; slot < 3; ++slot) {
            run(Make(x, yaw, s, slot));
          }
        }
      }
    }
  }
  if (pocket && !one_throw) table.Print(stdout);
  const double n = totals.throws > 0 ? totals.throws : 1;
  std::printf(
      "# failures=%d max_cpu_ms=%.1f max_step_ms=%.3f rolls_over_%.0fms=%d "
      "steps_over_%.0fms=%d\n",
      totals.failures, totals.max_cpu_ms, totals.max_step_ms, kRollBudgetMs, totals.slow_rolls,
      kStepBudgetMs, totals.slow_steps);
  std::printf(
      "throws=%d strikes=%d gutters=%d mean_pins=%.2f max_settle_s=%.2f "
      "cpu_ms_per_roll=%.1f\n",
      totals.throws, totals.strikes, totals.gutters, static_cast<double>(totals.pins) / n,
      totals.max_settle, totals.cpu_ms / n);
  return totals.failures == 0 ? 0 : 1;
}
