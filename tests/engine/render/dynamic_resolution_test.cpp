// Dynamic resolution: the render scale steps down under slow frames or a burst of frames over the
// budget, up after a long run of fast ones, stays put in between and through a single slow frame,
// and keeps to its range.
#include "engine/render/dynamic_resolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace lb::render {
namespace {

struct FrameRun {
  const char* what;
  std::vector<double> frames;  // work times, in order
  float expected_scale;
};

std::vector<double> Repeat(double ms, int count, std::vector<double> before = {}) {
  before.insert(before.end(), static_cast<size_t>(count), ms);
  return before;
}

TEST(DynamicResolutionTest, FollowsTheFrameTimesWithinItsRange) {
  // Budget 16 ms, headroom 12 ms, 20 frames to settle, steps of 0.05 from 0.55 in [0.5, 1]; the
  // smoothed time alone (bursts of misses are the next test's).
  const std::vector<FrameRun> runs = {
      {"slow frames step down once settled", Repeat(25.0, 20), 0.5f},
      {"not before the settle time", Repeat(25.0, 19), 0.55f},
      {"and never below the minimum", Repeat(40.0, 200), 0.5f},
      {"fast frames step up after four settle times", Repeat(8.0, 80), 0.6f},
      {"but not sooner", Repeat(8.0, 79), 0.55f},
      {"up to the maximum and no further", Repeat(5.0, 80 * 20), 1.0f},
      {"frames under budget without headroom stay", Repeat(14.0, 500), 0.55f},
      {"a loading hitch is not a slow run", Repeat(10.0, 40, Repeat(900.0, 1)), 0.55f},
      {"one slow frame among fast ones is smoothed away",
       Repeat(10.0, 30, Repeat(60.0, 1, Repeat(10.0, 30))), 0.55f},
      {"a slow frame restarts the count towards a step up",
       Repeat(8.0, 40, Repeat(13.0, 1, Repeat(8.0, 79))), 0.55f},
      {"times that are not times are ignored",
       {std::nan(""), -1.0, std::numeric_limits<double>::infinity()},
       0.55f},
  };
  for (const FrameRun& run : runs) {
    SCOPED_TRACE(run.what);
    DynamicResolution resolution({.misses_to_step_down = 0});
    for (const double ms : run.frames) resolution.AddFrame(ms);
    EXPECT_FLOAT_EQ(resolution.scale(), run.expected_scale);
  }
}

// Frames over the budget are stutter even when the mean is fine: three within 60 frames step down
// at once, counted at the current scale only.
TEST(DynamicResolutionTest, ABurstOfFramesOverTheBudgetStepsDownAtOnce) {
  const auto alternate = [](double slow, double fast, int pairs, std::vector<double> before) {
    for (int i = 0; i < pairs; ++i) {
      before.push_back(slow);
      before.push_back(fast);
    }
    return before;
  };
  const std::vector<FrameRun> runs = {
      {"three misses among fast frames", alternate(18.0, 8.0, 3, Repeat(8.0, 30)), 0.6f},
      {"two are not enough", alternate(18.0, 8.0, 2, Repeat(8.0, 30)), 0.65f},
      {"nor three spread wider than the window",
       Repeat(18.0, 1, Repeat(8.0, 35, Repeat(18.0, 1, Repeat(8.0, 35, Repeat(18.0, 1))))), 0.65f},
      {"misses at the old scale do not count at the new one",
       alternate(18.0, 8.0, 5, Repeat(8.0, 30)), 0.6f},
      {"a burst of slow frames steps every third", Repeat(30.0, 9, Repeat(8.0, 30)), 0.5f},
  };
  for (const FrameRun& run : runs) {
    SCOPED_TRACE(run.what);
    DynamicResolution resolution({.start_scale = 0.65f});
    for (const double ms : run.frames) resolution.AddFrame(ms);
    EXPECT_FLOAT_EQ(resolution.scale(), run.expected_scale);
  }
}

TEST(DynamicResolutionTest, ReportsEachChangeAndStartsInsideItsRange) {
  DynamicResolution resolution({.min_scale = 0.6f, .max_scale = 0.9f, .start_scale = 0.3f});
  EXPECT_FLOAT_EQ(resolution.scale(), 0.6f);
  int changes = 0;
  for (int i = 0; i < 1000; ++i) changes += resolution.AddFrame(6.0) ? 1 : 0;
  EXPECT_EQ(changes, 6);  // 0.6 -> 0.9 in steps of 0.05 (full scale is not in the range)
  EXPECT_NEAR(resolution.scale(), 0.9f, 1e-5f);
}

// The scales just below full cost more than full (the stretch is dearer than the pixels they
// save), so they are stepped over both ways.
TEST(DynamicResolutionTest, StepsStraightBetweenTheHighestWorthwhileScaleAndFull) {
  DynamicResolution resolution({.start_scale = 0.8f, .misses_to_step_down = 0});
  std::vector<float> scales;
  for (int i = 0; i < 400; ++i)
    if (resolution.AddFrame(6.0)) scales.push_back(resolution.scale());
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_NEAR(scales[0], 0.85f, 1e-5f);
  EXPECT_FLOAT_EQ(scales[1], 1.0f) << "not 0.9 or 0.95";
  for (int i = 0; i < 20; ++i) resolution.AddFrame(30.0);
  EXPECT_NEAR(resolution.scale(), 0.85f, 1e-5f) << "and back down past them";
}

}  // namespace
}  // namespace lb::render
