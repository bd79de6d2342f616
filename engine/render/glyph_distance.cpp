#include "engine/render/glyph_distance.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lb::render {

AlphaData MakeGlyphDistanceAtlas(const AlphaData& coverage, float spread) {
  const int w = coverage.width, h = coverage.height;
  AlphaData out(w, h);
  if (w <= 0 || h <= 0) return out;
  const auto alpha = [&](int x, int y) { return coverage.At(x, y); };
  // Only distances up to the spread matter, so the transform is bounded: `reach` texels. First the
  // distance to the nearest seed (a texel at least half covered) up and down each column, then the
  // nearest over the row's neighbours within reach: min over dx of dx^2 + column(x + dx)^2, which
  // is the exact Euclidean distance wherever it is within reach.
  const float s = std::max(spread, 1e-3f);
  const int reach = static_cast<int>(std::ceil(s)) + 1;
  std::vector<int> column(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    int* row = &column[static_cast<size_t>(y) * w];
    const int* above = y > 0 ? row - w : nullptr;
    for (int x = 0; x < w; ++x)
      row[x] = alpha(x, y) >= 128 ? 0 : std::min(above ? above[x] + 1 : reach, reach);
  }
  for (int y = h - 2; y >= 0; --y) {
    int* row = &column[static_cast<size_t>(y) * w];
    const int* below = row + w;
    for (int x = 0; x < w; ++x) row[x] = std::min(row[x], below[x] + 1);
  }
  std::vector<int> squares(static_cast<size_t>(w) + 2 * reach);
  for (int y = 0; y < h; ++y) {
    const int* row = &column[static_cast<size_t>(y) * w];
    std::fill(squares.begin(), squares.end(), reach * reach);
    for (int x = 0; x < w; ++x) squares[x + reach] = row[x] * row[x];
    for (int x = 0; x < w; ++x) {
      const uint8_t a = alpha(x, y);
      float d = 0.0f;
      if (a < 128) {
        int best = reach * reach;
        for (int dx = -reach + 1; dx < reach; ++dx)
          best = std::min(best, dx * dx + squares[x + reach + dx]);
        d = best >= reach * reach ? s : std::max(0.0f, std::sqrt(static_cast<float>(best)) - 0.5f);
        // A partly covered edge texel knows its own distance to the edge better.
        if (a > 0) d = std::min(d, 0.5f - static_cast<float>(a) / 255.0f);
      }
      out.At(x, y) =
          static_cast<uint8_t>(std::lround(std::clamp(1.0f - d / s, 0.0f, 1.0f) * 255.0f));
    }
  }
  return out;
}

}  // namespace lb::render
