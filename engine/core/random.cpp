#include "engine/core/random.h"

namespace lb {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw = 0;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Value01() {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  const uint32_t bits = static_cast<uint32_t>(engine_()) >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value01();
}

Random& Random::Global() {
  static Random global(1);
  return global;
}

}  // namespace lb
