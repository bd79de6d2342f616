// The game's one source of random draws, seeded from the command line so that a run repeats
// exactly.
//
// Ranges follow the game's convention: whole numbers from a lower bound up to but excluding the
// upper bound; floats with both bounds possible. The generator is a fixed algorithm (mt19937) with
// our own range reduction, so results do not depend on the standard library's distributions.
#pragma once

#include <cstdint>
#include <random>

namespace lb {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  void Seed(uint64_t seed) { engine_.seed(seed); }

  // A whole number in [min, max). Returns min when max <= min.
  int Range(int min, int max);
  // A float in [min, max], both ends possible.
  float Range(float min, float max);
  // A float in [0, 1], both ends possible.
  float Value01();
  uint32_t Next() { return static_cast<uint32_t>(engine_()); }

  // The process-wide generator that game code draws from.
  static Random& Global();

 private:
  std::mt19937 engine_;
};

}  // namespace lb
