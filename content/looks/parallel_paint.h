// PaintInParallel: runs independent painting jobs on worker threads and returns their results in
// job order.
//
// Rules: each job must be a pure function of its inputs (the procedural painters are), so the
// result is the same as running the jobs one after another, whatever the thread timing.
#pragma once

#include <future>
#include <type_traits>
#include <vector>

namespace lb::looks {

template <class Job>
auto PaintInParallel(int count, const Job& job) -> std::vector<std::invoke_result_t<Job, int>> {
  using Result = std::invoke_result_t<Job, int>;
  std::vector<std::future<Result>> pending;
  pending.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) pending.push_back(std::async(std::launch::async, job, i));
  std::vector<Result> results;
  results.reserve(static_cast<size_t>(count));
  for (auto& f : pending) results.push_back(f.get());
  return results;
}

}  // namespace lb::looks
