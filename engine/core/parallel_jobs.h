// RunJobsInParallel: runs independent jobs (painting pictures, making textures ready) on worker
// threads and returns their results in job order.
//
// Rules: each job must be a pure function of its inputs (the procedural painters are), so the
// result is the same as running the jobs one after another, whatever the thread timing. At most
// one worker a processor this process may run on (its affinity, not the machine's count) runs,
// the calling thread being one of them; each takes the next job not yet taken, so long and short
// jobs even out. A job that throws passes the first exception to the caller once every worker has
// stopped.
#pragma once

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace lb {

// The processors this process may run on (at least 1).
inline int UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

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
  const int hardware = UsableProcessors();
  std::vector<std::thread> workers;
  for (int w = 1; w < std::min(count, hardware); ++w) workers.emplace_back(work);
  work();
  for (std::thread& t : workers) t.join();
  if (failure) std::rethrow_exception(failure);
  std::vector<Result> results;
  results.reserve(slots.size());
  for (std::optional<Result>& slot : slots) results.push_back(std::move(*slot));
  return results;
}

}  // namespace lb
