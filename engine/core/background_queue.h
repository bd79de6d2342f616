// BackgroundQueue: work that can wait done in order on one thread of its own, off the game's and
// the audio device's threads (making a sound's samples before it is first heard).
//
// Rules: jobs run one after another in the order they were added, on a single thread started on
// the first job, so background work never takes more than one processor and shares one arena of
// the C library's heap. Where this thread may start none (background_work.h), a job runs at once on
// the caller's. A job owns what it needs (copies or shared pointers). When the queue goes
// (at exit for the shared one) the job running finishes and the ones waiting are dropped.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lb {

class BackgroundQueue {
 public:
  BackgroundQueue() = default;
  ~BackgroundQueue();
  BackgroundQueue(const BackgroundQueue&) = delete;
  BackgroundQueue& operator=(const BackgroundQueue&) = delete;

  void Add(std::function<void()> job);
  // Waits until every job added so far has run (tests).
  void WaitUntilIdle();

  // The process's shared queue.
  static BackgroundQueue& Shared();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace lb
