/*
 * Pins worker threads to processors by reading thread names. SpreadWorkerThreads lists the
 * processors the caller may use, then walks the kernel's list of this process's threads;
 * WorkerIndex picks out the matching names and supplies the number that chooses a processor.
 * Threads that do not match are skipped.
 */
#include "engine/core/thread_placement.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include "engine/core/parse_number.h"

namespace lb {

std::optional<int> WorkerIndex(std::string_view thread_name, std::string_view prefix) {
  if (!thread_name.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = thread_name.substr(prefix.size());
  // The first character must be a digit because ParseNumber accepts a leading '-', and a negative
  // index would break the modulus that picks a processor.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  int32_t index = 0;
  if (!ParseNumber(digits, index)) return std::nullopt;
  return index;
}

int SpreadWorkerThreads(std::string_view prefix) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  std::vector<int> processors;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) processors.push_back(cpu);
  if (processors.empty()) return 0;

  int placed = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    const std::optional<int> index = WorkerIndex(name, prefix);
    if (!index) continue;
    int32_t thread_id = 0;
    if (!ParseNumber(task.path().filename().string(), thread_id)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    // With processors {2, 5} allowed, worker 3 takes entry 3 % 2 = 1, which is processor 5.
    CPU_SET(processors[static_cast<size_t>(*index) % processors.size()], &one);
    // A thread that ended since the listing just fails to be placed.
    if (sched_setaffinity(thread_id, sizeof one, &one) == 0) ++placed;
  }
  return placed;
#else
  (void)prefix;
  return 0;
#endif
}

}  // namespace lb
