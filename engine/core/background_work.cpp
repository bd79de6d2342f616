#include "engine/core/background_work.h"

#include <algorithm>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/threading.h>
#elif defined(__linux__)
#include <sched.h>
#endif

namespace lb {

bool CanStartThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#elif defined(__EMSCRIPTEN__)
  return emscripten_is_main_runtime_thread() != 0;
#else
  return true;
#endif
}

int WorkerThreads() {
  if (!CanStartThreads()) return 1;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // The processors this process may run on (its affinity), not the machine's count: a process held
  // to two cores gains nothing from more workers than two.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#ifdef __EMSCRIPTEN__
  return std::min(hardware, kBrowserWorkerThreads);
#else
  return hardware;
#endif
}

}  // namespace lb
