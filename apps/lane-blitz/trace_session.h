// The run's trace, from its opening to the end of the run, as a guard: the developer log's warnings
// and errors go into the trace while it is open, and it is closed on every way out of the run,
// early returns included.
//
// Rules: Open once. Finish closes the trace and turns a trace that lost lines into a failed run,
// with a message saying why; the destructor closes a trace Finish did not reach.
#pragma once

#include <string>

namespace lb::app {

class TraceSession {
 public:
  TraceSession() = default;
  ~TraceSession();
  TraceSession(const TraceSession&) = delete;
  TraceSession& operator=(const TraceSession&) = delete;

  // Opens `path` ("-": standard output; empty: no trace) and starts tracing the log. False, with a
  // message, when the trace cannot be written there.
  bool Open(const std::string& path);

  // Closes the trace and returns `status`, except that a run that ended well but lost part of its
  // trace fails (1), with a message saying why.
  int Finish(int status);

 private:
  std::string path_;
  bool open_ = false;
};

}  // namespace lb::app
