// RunJobsInParallel: runs independent jobs (painting pictures, making textures ready) on worker
// threads and returns their results in job order.
//
// Rules: each job must be a pure function of its inputs (the procedural painters are), so the
// result is the same as running the jobs one after another, whatever the thread timing. At most
// WorkerThreads() workers run (engine/core/background_work.h: the processors this process may run
// on, 1 without threads; the calling thread is one of them); each takes the next job not yet
// taken, so long and short jobs even out. A job that throws passes the first exception to the
// caller once every worker has stopped.
#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/background_work.h"

namespace lb {

template <class Job>
auto RunJobsInParallel(int count, const Job& job) -> std::vector<std::invoke_result_t<Job, int>> {
  using Result = std::invoke_result_t<Job, int>;
  if (count <= 0) return {};
  std::vector<std::optional<Result>> slots(static_cast<size_t>(count));
  std::atomic<int> next{0};
  std::exception_ptr failure;
  std::mutex failure_mutex;
  const auto work = [&] {
    for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      try {
        slots[static_cast<size_t>(i)].emplace(job(i));
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failure_mutex);
        if (!failure) failure = std::current_exception();
        next.store(count);  // no further jobs start
      }
    }
  };
  std::vector<std::thread> workers;
  for (int w = 1; w < std::min(count, WorkerThreads()); ++w) workers.emplace_back(work);
  work();
  for (std::thread& t : workers) t.join();
  if (failure) std::rethrow_exception(failure);
  std::vector<Result> results;
  results.reserve(slots.size());
  for (std::optional<Result>& slot : slots) results.push_back(std::move(*slot));
  return results;
}

}  // namespace lb
