/*
 * Turns integer lattice points and a seed into repeatable pseudo-random values, blends
 * neighbouring values into smooth noise, and sums octaves of that noise into finer texture. The
 * hash sits at the bottom, and the single-layer and layered noise build on it in turn. No state is
 * kept between calls, so painting threads can call in without affecting each other's results.
 */
#include "content/art/paint.h"

#include <algorithm>
#include <cmath>

namespace lb::art {
namespace {

uint32_t Mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// Each coordinate is mixed in before the next arrives, so swapping x and y gives a different
// value. Only 24 bits are kept because a float holds them exactly; the largest result, 16777215 /
// 16777216, stays below 1.
float Lattice3(int32_t x, int32_t y, int32_t z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9U;
  h = Mix32(h ^ static_cast<uint32_t>(x) * 0x85EBCA6BU);
  h = Mix32(h ^ static_cast<uint32_t>(y) * 0xC2B2AE35U);
  h = Mix32(h ^ static_cast<uint32_t>(z) * 0x27D4EB2FU);
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

float Fade(float t) {
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float Hash01(int32_t x, int32_t y, uint32_t seed) {
  return Lattice3(x, y, 0, seed);
}

float ValueNoise2(float x, float y, uint32_t seed) {
  // Floor, not a cast, keeps the noise continuous below zero: x = -0.25 gives cell -1 and fraction
  // 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  const float tx = Fade(x - fx), ty = Fade(y - fy);
  const float a = Lattice3(ix, iy, 0, seed), b = Lattice3(ix + 1, iy, 0, seed);
  const float c = Lattice3(ix, iy + 1, 0, seed), d = Lattice3(ix + 1, iy + 1, 0, seed);
  return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

float ValueNoise3(const Vec3& p, uint32_t seed) {
  const Vec3 f = glm::floor(p);
  const int32_t ix = static_cast<int32_t>(f.x), iy = static_cast<int32_t>(f.y),
                iz = static_cast<int32_t>(f.z);
  const float tx = Fade(p.x - f.x), ty = Fade(p.y - f.y), tz = Fade(p.z - f.z);
  float layer[2];
  for (int k = 0; k < 2; ++k) {
    const float a = Lattice3(ix, iy, iz + k, seed), b = Lattice3(ix + 1, iy, iz + k, seed);
    const float c = Lattice3(ix, iy + 1, iz + k, seed), d = Lattice3(ix + 1, iy + 1, iz + k, seed);
    layer[k] = Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
  }
  return Lerp(layer[0], layer[1], tz);
}

float Fbm2(float x, float y, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise2(x, y, seed + static_cast<uint32_t>(o)) * weight;
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    weight *= 0.5f;
  }
  // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875, so the division restores the full range; no
  // octaves gives 0.
  return total > 0.0f ? sum / total : 0.0f;
}

float Fbm3(const Vec3& p, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  Vec3 q = p;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise3(q, seed + static_cast<uint32_t>(o)) * weight;
    total += weight;
    q *= 2.0f;
    weight *= 0.5f;
  }
  return total > 0.0f ? sum / total : 0.0f;
}

// The edges may be given in falling order, which reverses the ramp: SmoothStep(0.06, 0, x) is 1 at
// x = 0 and 0 from 0.06 up. Equal edges would divide by zero, so they make a hard step.
float SmoothStep(float edge0, float edge1, float x) {
  if (edge0 == edge1) return x < edge0 ? 0.0f : 1.0f;
  const float t = Clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float RoundedRectDistance(const Vec2& p, const Vec2& half, float radius) {
  // Measures from the rectangle shrunk by the radius, then takes the radius off: half (10, 5),
  // radius 2 and p (10, 0) give q (2, -3), so 2 + 0 - 2 = 0, on the edge.
  const Vec2 q = glm::abs(p) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace lb::art
