// The background queue: jobs run in the order they came, one at a time, on one thread that is not
// the caller's; a queue that goes finishes the job running and drops the rest.
#include "engine/core/background_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace lb {
namespace {

TEST(BackgroundQueue, RunsJobsInOrderOneAtATimeOnOneThreadOfItsOwn) {
  BackgroundQueue queue;
  std::mutex mutex;
  std::vector<int> order;
  std::set<std::thread::id> threads;
  std::atomic<int> running{0}, most{0};
  for (int i = 0; i < 50; ++i) {
    queue.Add([&, i] {
      most = std::max(most.load(), ++running);
      {
        const std::lock_guard<std::mutex> lock(mutex);
        order.push_back(i);
        threads.insert(std::this_thread::get_id());
      }
      --running;
    });
  }
  queue.WaitUntilIdle();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  EXPECT_EQ(most.load(), 1);
}

TEST(BackgroundQueue, GoingFinishesTheJobRunningAndDropsTheRest) {
  std::atomic<bool> started{false}, release{false};
  std::atomic<int> finished{0};
  std::thread releaser;
  {
    BackgroundQueue queue;
    queue.Add([&] {
      started = true;
      while (!release) std::this_thread::yield();
      ++finished;
    });
    for (int i = 0; i < 5; ++i) queue.Add([&] { ++finished; });
    while (!started) std::this_thread::yield();
    // Let the running job end only once the queue is already going.
    releaser = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      release = true;
    });
  }
  releaser.join();
  EXPECT_EQ(finished.load(), 1);
}

}  // namespace
}  // namespace lb
