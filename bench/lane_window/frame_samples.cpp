/*
 * Sorts its own copy of the samples once, then reads the percentiles, the maximum and the
 * over-budget count from that order.
 */
#include "bench/lane_window/frame_samples.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lb::bench {

FrameSummary SummariseFrames(std::vector<double> frame_ms, double budget_ms) {
  FrameSummary s;
  s.count = frame_ms.size();
  if (frame_ms.empty()) return s;
  std::sort(frame_ms.begin(), frame_ms.end());
  const auto rank = [&](double q) {
    const size_t n = frame_ms.size();
    // With 5 samples p90 gives ceil(4.5) = 5, the slowest, at index 4.
    const size_t index = static_cast<size_t>(std::ceil(q * static_cast<double>(n)));
    return frame_ms[std::clamp<size_t>(index, 1, n) - 1];
  };
  s.mean_ms =
      std::accumulate(frame_ms.begin(), frame_ms.end(), 0.0) / static_cast<double>(frame_ms.size());
  s.p50_ms = rank(0.50);
  s.p90_ms = rank(0.90);
  s.p99_ms = rank(0.99);
  s.max_ms = frame_ms.back();
  // upper_bound passes over equal values, so a frame of exactly `budget_ms` is not counted.
  s.over_budget = static_cast<size_t>(
      frame_ms.end() - std::upper_bound(frame_ms.begin(), frame_ms.end(), budget_ms));
  return s;
}

}  // namespace lb::bench
