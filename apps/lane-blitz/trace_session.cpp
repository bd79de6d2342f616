#include "apps/lane-blitz/trace_session.h"

#include "apps/lane-blitz/messages.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace lb::app {

TraceSession::~TraceSession() {
  if (open_) Finish(0);
}

bool TraceSession::Open(const std::string& path) {
  path_ = path;
  if (!path.empty() && !Trace::Open(path)) {
    PrintError("cannot write the trace to " + path);
    return false;
  }
  open_ = true;
  Trace::CaptureLog(true);
  // The trace on standard output is the run's output; the console keeps only what went wrong.
  if (path == "-") log::SetConsoleLevel(LogLevel::kWarning);
  return true;
}

int TraceSession::Finish(int status) {
  if (!open_) return status;
  open_ = false;
  Trace::CaptureLog(false);
  std::string error;
  if (!Trace::Close(&error)) {
    PrintError("cannot write the trace to " + path_ + ": " + error);
    return status != 0 ? status : 1;
  }
  return status;
}

}  // namespace lb::app
