// How long this process has been running, from the kernel's record of when it started (so the
// time the loader spends before main() counts too). For start-up figures in logs and benchmarks. In
// the browser it is the time since the page's navigation started.
#pragma once

namespace lb {

// Milliseconds since the process started (the kernel's clock-tick resolution, usually 10 ms for the
// start, with the current time exact); negative when the system does not say.
double MillisecondsSinceProcessStart();

}  // namespace lb
