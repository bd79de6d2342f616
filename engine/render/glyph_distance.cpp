#include "engine/render/glyph_distance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace lb::render {
namespace {

constexpr double kFar = 1e20;

// Squared distance transform of one line (lower envelope of parabolas): out[q] = min over p of
// (q - p)^2 + f[p]. `v` and `z` are scratch of n and n + 1 entries.
void DistanceTransform1D(const double* f, int n, double* out, int* v, double* z) {
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    if (f[q] >= kFar) continue;  // no parabola: never the nearest
    double s = 0.0;
    while (true) {
      const int p = v[k];
      s = ((f[q] + static_cast<double>(q) * q) - (f[p] + static_cast<double>(p) * p)) /
          (2.0 * (q - p));
      if (f[p] >= kFar || s <= z[k]) {
        if (k == 0) {
          // Replace the first parabola (it was empty or is beaten everywhere).
          s = -kFar;
          break;
        }
        --k;
        continue;
      }
      break;
    }
    if (s == -kFar) {
      v[0] = q;
      z[0] = -kFar;
      z[1] = kFar;
      k = 0;
      continue;
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const int p = v[k];
    out[q] = f[p] >= kFar ? kFar : static_cast<double>(q - p) * (q - p) + f[p];
  }
}

}  // namespace

TextureData MakeGlyphDistanceAtlas(const TextureData& coverage, float spread) {
  const int w = coverage.width, h = coverage.height;
  TextureData out(w, h);
  if (w <= 0 || h <= 0) return out;
  const auto alpha = [&](int x, int y) {
    return coverage.pixels[(static_cast<size_t>(y) * w + x) * 4 + 3];
  };

  // Seeds: texels at least half covered. Columns first, then rows.
  std::vector<double> grid(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      grid[static_cast<size_t>(y) * w + x] = alpha(x, y) >= 128 ? 0.0 : kFar;
  const int n = std::max(w, h);
  std::vector<double> line(n), result(n), z(n + 1);
  std::vector<int> v(n);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) line[y] = grid[static_cast<size_t>(y) * w + x];
    DistanceTransform1D(line.data(), h, result.data(), v.data(), z.data());
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = result[y];
  }
  for (int y = 0; y < h; ++y) {
    double* row = &grid[static_cast<size_t>(y) * w];
    std::copy(row, row + w, line.begin());
    DistanceTransform1D(line.data(), w, row, v.data(), z.data());
  }

  const float s = std::max(spread, 1e-3f);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t a = alpha(x, y);
      float d = 0.0f;
      if (a < 128) {
        const double squared = grid[static_cast<size_t>(y) * w + x];
        d = squared >= kFar ? s : std::max(0.0f, static_cast<float>(std::sqrt(squared)) - 0.5f);
        // A partly covered edge texel knows its own distance to the edge better.
        if (a > 0) d = std::min(d, 0.5f - static_cast<float>(a) / 255.0f);
      }
      uint8_t* p = out.At(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(std::clamp(1.0f - d / s, 0.0f, 1.0f) * 255.0f));
    }
  }
  return out;
}

}  // namespace lb::render
