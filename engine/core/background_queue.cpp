/*
 * Callers put jobs into a deque under one mutex, and a single worker takes them from the front and
 * runs each with the lock released, so others can add meanwhile. One condition variable wakes the
 * worker for a job or for stopping; the other wakes waiters once the deque is empty and nothing
 * runs.
 */
#include "engine/core/background_queue.h"

#include <utility>

#include "engine/core/background_work.h"

namespace lb {

BackgroundQueue::~BackgroundQueue() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundQueue::Add(std::function<void()> job) {
  if (!CanStartThreads()) {
    job();  // no thread to hand it to: done here, in the same order
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
}

void BackgroundQueue::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundQueue::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) break;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set before unlocking: the deque may already be empty while this job runs, and WaitUntilIdle
    // must not return then.
    busy_ = true;
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  jobs_.clear();
  busy_ = false;
  idle_.notify_all();
}

BackgroundQueue& BackgroundQueue::Shared() {
  static BackgroundQueue queue;
  return queue;
}

}  // namespace lb
