// Frame times of a measured run and their summary: mean, percentiles, the slowest frame and how
// many frames missed a 60 Hz deadline.
//
// Rules: percentiles are nearest-rank over the sorted samples (p50 of 1200 frames is the 600th
// fastest); an empty set summarises to zeros.
#pragma once

#include <cstddef>
#include <vector>

namespace lb::bench {

struct FrameSummary {
  size_t count = 0;
  double mean_ms = 0.0;
  double p50_ms = 0.0;
  double p90_ms = 0.0;
  double p99_ms = 0.0;
  double max_ms = 0.0;
  size_t over_budget = 0;  // frames longer than `budget_ms`
};

FrameSummary SummariseFrames(std::vector<double> frame_ms, double budget_ms = 1000.0 / 60.0);

}  // namespace lb::bench
