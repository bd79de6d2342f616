// CPU time for benchmarks, in milliseconds: of this thread (CLOCK_THREAD_CPUTIME_ID: what the
// game thread spends, waiting excluded) or of the whole process (CLOCK_PROCESS_CPUTIME_ID: a
// software rasteriser's threads included). Steadier than wall time on a shared machine.
#pragma once

#include <ctime>

namespace lb::bench {

inline double CpuMilliseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace lb::bench
