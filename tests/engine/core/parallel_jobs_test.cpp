// Running jobs in parallel: results in job order whatever the timing, and a failing job reaching
// the caller.
#include "engine/core/parallel_jobs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace lb {
namespace {

// Far more jobs than hardware threads, of uneven lengths: every result lands at its own index, and
// a job that throws reaches the caller instead of a half-filled list.
TEST(RunJobsInParallelTest, ResultsKeepJobOrderAndAFailureReachesTheCaller) {
  const auto slow_square = [](int i) {
    volatile unsigned spin = 0;
    for (int k = 0; k < (i % 7) * 20000; ++k) spin = spin + static_cast<unsigned>(k);
    return std::vector<int>(static_cast<size_t>(i % 5), i * i);
  };
  const auto results = RunJobsInParallel(200, slow_square);
  ASSERT_EQ(results.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(results[static_cast<size_t>(i)], slow_square(i)) << i;
  EXPECT_TRUE(RunJobsInParallel(0, slow_square).empty());
  EXPECT_THROW(RunJobsInParallel(50,
                                 [](int i) {
                                   if (i == 31) throw std::runtime_error("bad picture");
                                   return i;
                                 }),
               std::runtime_error);
}

TEST(RunJobsInParallelTest, NeverMoreWorkersThanProcessorsThisProcessMayUse) {
  EXPECT_GE(WorkerThreads(), 1);
  EXPECT_LE(WorkerThreads(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

}  // namespace
}  // namespace lb
