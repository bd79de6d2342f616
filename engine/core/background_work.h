// Work taken off the main thread where the platform has threads to spare, and done where it is
// waited for where it has none: the one place that decides how the start-up's loading and the
// painters use threads.
//
// Rules:
// - RunInBackground(work) returns the work's future. With threads available, the work runs at
//   once on a thread of its own; without, it runs when the future is first waited for, on the
//   waiting thread. Either way the result is the same, so callers never ask which it was.
// - WorkerThreads() is how many threads a job split into independent parts may keep busy at once,
//   the calling thread included: the processors the process may run on (its affinity) on the
//   desktop, 1 without threads.
// - In the browser only the main thread starts threads: a thread started from another waits for
//   the main thread to set it going, and the main thread may itself be waiting for that work. Off
//   the main thread RunInBackground runs inline and WorkerThreads() is 1; on it, WorkerThreads()
//   stays within the page's prepared workers (kBrowserWorkerThreads).
#pragma once

#include <functional>
#include <future>
#include <type_traits>
#include <utility>

namespace lb {

// How many threads a browser page with threads keeps ready for the main thread's parallel jobs;
// the page prepares this many workers, plus one for each loading task of the start-up.
inline constexpr int kBrowserWorkerThreads = 4;

// Whether this thread may start threads (false in a build without them).
bool CanStartThreads();

// Threads a split job may keep busy from this thread, itself included; at least 1.
int WorkerThreads();

template <class Work>
auto RunInBackground(Work&& work) -> std::future<std::invoke_result_t<std::decay_t<Work>>> {
  return std::async(CanStartThreads() ? std::launch::async : std::launch::deferred,
                    std::forward<Work>(work));
}

}  // namespace lb
