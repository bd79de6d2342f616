// Small painting helpers for the procedural textures: deterministic value noise, smooth steps,
// colour mixing and the rounded-rectangle distance used by the interface art.
//
// Everything is a pure function of its inputs (and a seed), so every texture is the same on every
// run and machine.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace lb::art {

// Value noise in [0, 1], smooth, with lattice spacing 1.
float ValueNoise2(float x, float y, uint32_t seed);
float ValueNoise3(const Vec3& p, uint32_t seed);
// Sums of `octaves` noise layers, each twice the frequency and half the weight; result in [0, 1].
float Fbm2(float x, float y, int octaves, uint32_t seed);
float Fbm3(const Vec3& p, int octaves, uint32_t seed);
// A hash of integers to [0, 1).
float Hash01(int32_t x, int32_t y, uint32_t seed);

float SmoothStep(float edge0, float edge1, float x);
inline Vec3 Mix(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * t;
}

// Signed distance from `p` to a rounded rectangle centred on the origin with half size `half` and
// corner radius `radius` (negative inside).
float RoundedRectDistance(const Vec2& p, const Vec2& half, float radius);

// A colour from 0-255 components, as designers write them.
inline Vec3 Rgb(int r, int g, int b) {
  return Vec3(r, g, b) / 255.0f;
}

}  // namespace lb::art
