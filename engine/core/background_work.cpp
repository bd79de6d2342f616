#include "engine/core/background_work.h"

#include <algorithm>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/threading.h>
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
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#ifdef __EMSCRIPTEN__
  return std::min(hardware, kBrowserWorkerThreads);
#else
  return hardware;
#endif
}

}  // namespace lb
