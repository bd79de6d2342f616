// lane-calibrate: throws balls down the headless lane and prints what they knock down, to tune the
// lane, pin and ball physics against numbers instead of by feel.
//
//   lane-calibrate [--grid] [--no-spin] [--segments N] [--quiet]
//   lane-calibrate --random N [--seed S] [--segments N] [--quiet]
//
// The grid throws every line across the aiming range with every turn, spin and ball slot; the
// random mode throws N random throws (computer-sized spins) and checks the safety rules: no NaN,
// no pin leaving the world, every count 0-10 and within 10 s of the ball leaving the lane. One line
// per throw, then one line of totals:
//   throws=N strikes=S gutters=G mean_pins=M max_settle_s=T cpu_ms_per_roll=C
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/lane/lane_throw.h"
#include "engine/core/random.h"

namespace {

using lb::lane::ThrowInput;
using lb::lane::ThrowOptions;
using lb::lane::ThrowResult;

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
  const bool bad = r.any_nan || r.pin_left_world || r.pins_down < 0 || r.pins_down > 10 ||
                   r.settle_seconds > 10.0f || r.roll_timed_out;
  totals.failures += bad ? 1 : 0;
  if (quiet && !bad) return;
  std::string down;
  for (bool d : r.down) down += d ? 'x' : '.';
  std::printf(
      "x=%.2f yaw=%+.1f spin=%+6.0f slot=%d pins=%2d %s strike=%d gutter=%d roll_s=%.2f "
      "settle_s=%.2f head_x=%.2f cpu_ms=%.1f%s\n",
      in.x, in.yaw_degrees, in.spin, in.ball_slot, r.pins_down, down.c_str(), r.strike ? 1 : 0,
      r.gutter ? 1 : 0, r.roll_seconds, r.settle_seconds, r.ball_x_at_head_pin, r.cpu_ms,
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

}  // namespace

int main(int argc, char** argv) {
  int random_throws = 0;
  uint64_t seed = 1;
  bool spin = true;
  bool quiet = false;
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
      random_throws = std::atoi(next());
    } else if (arg == "--seed") {
      seed = std::strtoull(next(), nullptr, 10);
    } else if (arg == "--segments") {
      options.pin_hull_segments = std::atoi(next());
    } else if (arg == "--no-spin") {
      spin = false;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--grid") {
      random_throws = 0;
    } else {
      std::fprintf(stderr,
                   "usage: lane-calibrate [--grid] [--no-spin] [--random N] [--seed S] "
                   "[--segments N] [--quiet]\n");
      return 2;
    }
  }

  Totals totals;
  if (random_throws > 0) {
    lb::Random random(seed);
    for (int i = 0; i < random_throws; ++i) {
      const float x = random.Range(lb::lane::kMinXForDrag, lb::lane::kMaxXForDrag);
      const float yaw = random.Range(-6.0f, 6.0f);
      const float s = random.Range(-4000.0f, 4000.0f);
      const int slot = random.Range(0, 3);
      const ThrowInput in = Make(x, yaw, s, slot);
      Report(in, lb::lane::SimulateThrow(in, options), totals, quiet);
    }
  } else {
    const int lines = 9;
    const float yaws[] = {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f};
    std::vector<float> spins{0.0f};
    if (spin) spins = {-2500.0f, 0.0f, 2500.0f};
    for (int l = 0; l < lines; ++l) {
      const float x = lb::lane::kMinXForDrag + (lb::lane::kMaxXForDrag - lb::lane::kMinXForDrag) *
                                                   static_cast<float>(l) / (lines - 1);
      for (float yaw : yaws) {
        for (float s : spins) {
          for (int slot = 0; slot < 3; ++slot) {
            const ThrowInput in = Make(x, yaw, s, slot);
            Report(in, lb::lane::SimulateThrow(in, options), totals, quiet);
          }
        }
      }
    }
  }
  const double n = totals.throws > 0 ? totals.throws : 1;
  std::printf("# failures=%d max_cpu_ms=%.1f max_step_ms=%.3f\n", totals.failures,
              totals.max_cpu_ms, totals.max_step_ms);
  std::printf(
      "throws=%d strikes=%d gutters=%d mean_pins=%.2f max_settle_s=%.2f "
      "cpu_ms_per_roll=%.1f\n",
      totals.throws, totals.strikes, totals.gutters, static_cast<double>(totals.pins) / n,
      totals.max_settle, totals.cpu_ms / n);
  return totals.failures == 0 ? 0 : 1;
}
