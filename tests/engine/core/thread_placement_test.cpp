/*
 * Checks how a worker's number is read from its thread's name, and how threads with such names are
 * spread over processors. The second part runs on Linux only: NamedThreads starts real threads
 * that name themselves and then wait, SpreadWorkerThreads places them, and the test reads back
 * each affinity before letting them end.
 */
#include "engine/core/thread_placement.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace lb {
namespace {

// A sign is not a digit, so worker--1 and worker-+1 are refused, and so is a number too large for
// an int.
TEST(WorkerIndexTest, OnlyThePrefixFollowedByDigitsNamesAWorker) {
  const struct {
    const char* name;
    std::optional<int> index;
  } cases[] = {
      {"worker-0", 0},
      {"worker-12", 12},
      {"worker-", std::nullopt},
      {"worker-1a", std::nullopt},
      {"worker--1", std::nullopt},
      {"worker-+1", std::nullopt},
      {"worker1", std::nullopt},
      {"aworker-1", std::nullopt},
      {"worker-99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WorkerIndex(c.name, "worker-"), c.index) << c.name;
}

#if defined(__linux__)
// Threads that name themselves, then wait until the test has looked at where they may run.
class NamedThreads {
 public:
  // Returns only when every thread has counted itself, so no name is still unset when the test
  // looks for them.
  explicit NamedThreads(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      threads_.emplace_back([this, name] {
        // Linux allows 15 characters in a thread name and refuses longer ones, so the names must
        // stay short.
        pthread_setname_np(pthread_self(), name.c_str());
        std::unique_lock lock(mutex_);
        ++named_;
        changed_.notify_all();
        // Waiting gives up the mutex so the other threads can count themselves, and keeps this one
        // alive to be examined.
        changed_.wait(lock, [this] { return done_; });
      });
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return named_ == static_cast<int>(names.size()); });
  }
  ~NamedThreads() {
    {
      // The flag changes under the mutex, or a thread between its check and its sleep could miss
      // the notice and the join would never return.
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  std::vector<int> Processors(size_t i) {
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(threads_[i].native_handle(), sizeof set, &set);
    return ProcessorsIn(set);
  }
  static std::vector<int> ProcessorsIn(const cpu_set_t& set) {
    std::vector<int> out;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &set)) out.push_back(cpu);
    return out;
  }

 private:
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int named_ = 0;
  bool done_ = false;
};

TEST(SpreadWorkerThreadsTest, EachWorkerIsHeldToItsOwnProcessorAndOthersAreLeftAlone) {
  cpu_set_t own;
  CPU_ZERO(&own);
  ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
  // New threads inherit this affinity, so it is also what the threads left alone should still
  // have.
  const std::vector<int> processors = NamedThreads::ProcessorsIn(own);

  NamedThreads threads({"lbspread-0", "lbspread-1", "lbspread-7", "lbspread-x", "other-1"});
  EXPECT_EQ(SpreadWorkerThreads("lbspread-"), 3);
  const int workers[] = {0, 1, 7};
  for (size_t i = 0; i < 3; ++i) {
    // The number picks from the processors allowed, wrapping round: with four of them, worker 7
    // gets the one at index 3.
    const int expected = processors[static_cast<size_t>(workers[i]) % processors.size()];
    EXPECT_EQ(threads.Processors(i), std::vector<int>{expected}) << "worker " << workers[i];
  }
  EXPECT_EQ(threads.Processors(3), processors);
  EXPECT_EQ(threads.Processors(4), processors);

  cpu_set_t after;
  CPU_ZERO(&after);
  ASSERT_EQ(sched_getaffinity(0, sizeof after, &after), 0);
  EXPECT_EQ(NamedThreads::ProcessorsIn(after), processors) << "the caller is not moved";
}
#endif

}  // namespace
}  // namespace lb
