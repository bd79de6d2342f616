// Paints a texture's rows on a few threads at once: the procedural textures are pure functions of
// each pixel, so splitting the rows changes nothing in the result, only how soon it is ready.
//
// `paint(first_row, end_row)` is called for disjoint bands that cover [0, rows) and must touch only
// its own rows. Small images are painted on the calling thread.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/core/background_work.h"

namespace lb::art {

template <typename PaintRows>
void ParallelRows(int rows, PaintRows&& paint) {
  constexpr int kMaxThreads = 4;
  constexpr int kMinRowsPerBand = 32;
  const int bands = std::clamp(std::min(WorkerThreads(), rows / kMinRowsPerBand), 1, kMaxThreads);
  if (bands == 1) {
    paint(0, rows);
    return;
  }
  std::vector<std::thread> helpers;
  helpers.reserve(static_cast<size_t>(bands - 1));
  const auto band_start = [&](int band) { return rows * band / bands; };
  for (int band = 1; band < bands; ++band)
    helpers.emplace_back(
        [&paint, start = band_start(band), end = band_start(band + 1)] { paint(start, end); });
  paint(0, band_start(1));
  for (std::thread& t : helpers) t.join();
}

}  // namespace lb::art
