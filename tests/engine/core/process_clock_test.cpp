// The process clock reads this process's start from the kernel: a test process is seconds old, not
// days, and the clock moves with real time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/process_clock.h"

namespace lb {
namespace {

TEST(ProcessClockTest, CountsFromThisProcessStartAndMovesWithTime) {
  const double first = MillisecondsSinceProcessStart();
  ASSERT_GE(first, 0.0);
  EXPECT_LT(first, 3'600'000.0) << "an hour: the start was read from the wrong field";
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const double later = MillisecondsSinceProcessStart();
  EXPECT_GE(later - first, 29.0);
}

}  // namespace
}  // namespace lb
