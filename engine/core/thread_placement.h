// Holds a family of worker threads one to a processor.
//
// A process that wakes several workers at once (a software rasteriser hands each pass to all of its
// threads) can find the system stacking them on one processor: both are woken onto the same idle
// core, and the second, having just run there, counts as cache-warm and is not moved to the core
// the waking thread then leaves idle. A pass meant for two cores runs on one for milliseconds, and
// on a machine of few cores that is the slowest frames' time. Holding the N-th worker to the N-th
// processor the process may run on keeps them apart.
//
// Rules: call once the workers exist and have named themselves; threads of other names are never
// touched; the processors are those the process may already run on (its affinity), so a narrower
// set chosen by whoever started it is kept; with more workers than processors they wrap around. A
// no-op (returning 0) where the system offers no per-thread affinity.
#pragma once

#include <optional>
#include <string_view>

namespace lb {

// N, for a thread named `prefix` followed by the decimal digits of N and nothing else.
std::optional<int> WorkerIndex(std::string_view thread_name, std::string_view prefix);

// Holds each thread of this process named `prefix` + N to the (N mod count)-th of the processors
// the calling thread may run on. Returns how many threads were placed.
int SpreadWorkerThreads(std::string_view prefix);

}  // namespace lb
