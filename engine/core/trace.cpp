/*
 * Writes events as lines of JSON to a file or standard output, to an in-memory list, or to both.
 * The static methods share one TraceState: Open and SetCapture choose the outputs, and Emit builds
 * a line once and hands it to whichever are set. The first output error is kept as text in that
 * state, which stops further writes to the output until Close reports and clears it.
 */
#include "engine/core/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace lb {
namespace {

struct TraceState {
  std::function<double()> time_source;
  std::FILE* file = nullptr;
  bool owns_file = false;
  std::string failure;  // why the output failed; empty while every line has been written
  std::vector<std::string>* capture = nullptr;
  int log_sink = 0;
};

// What the C library said about the last failed call.
std::string LastError() {
  return errno != 0 ? std::strerror(errno) : "the write failed";
}

// Built on first use, so tracing works even when called during another file's static
// initialisation.
TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

void Trace::SetTimeSource(std::function<double()> source) {
  State().time_source = std::move(source);
}

bool Trace::Open(const std::string& path) {
  // Closing first also clears an old failure, which would otherwise keep Emit from writing to the
  // new output.
  Close();
  TraceState& s = State();
  if (path == "-") {
    // A closed descriptor 1 may later be handed to another file, which the trace would overwrite.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1) {
      log::Error("cannot write the trace to standard output: it is closed");
      return false;
    }
    s.file = stdout;
    s.owns_file = false;
    return true;
  }
  errno = 0;
  s.file = std::fopen(path.c_str(), "w");
  if (s.file == nullptr) {
    log::Error("cannot open trace file " + path + ": " + LastError());
    return false;
  }
  s.owns_file = true;
  return true;
}

bool Trace::Close(std::string* error) {
  TraceState& s = State();
  if (s.file != nullptr) {
    // Cleared so that LastError cannot report a stale code from an earlier, unrelated call.
    errno = 0;
    const bool flushed = std::fflush(s.file) == 0;
    if (!flushed && s.failure.empty()) s.failure = LastError();
    // Standard output is flushed but left open, since the rest of the process may still use it.
    if (s.owns_file && std::fclose(s.file) != 0 && s.failure.empty()) s.failure = LastError();
  }
  const bool ok = s.failure.empty();
  if (!ok && error != nullptr) *error = s.failure;
  s.file = nullptr;
  s.owns_file = false;
  s.failure.clear();
  return ok;
}

bool Trace::OutputFailed() {
  return !State().failure.empty();
}

void Trace::SetCapture(std::vector<std::string>* lines) {
  State().capture = lines;
}

void Trace::CaptureLog(bool on) {
  TraceState& s = State();
  if (on && s.log_sink == 0) {
    // Emit stores a write failure instead of logging it; logging there would come straight back
    // through this sink.
    s.log_sink = log::AddSink([](LogLevel level, std::string_view message) {
      if (level == LogLevel::kInfo) return;
      Trace::Emit("log",
                  Json{{"level", std::string(LogLevelName(level))}, {"msg", std::string(message)}});
    });
  } else if (!on && s.log_sink != 0) {
    log::RemoveSink(s.log_sink);
    s.log_sink = 0;
  }
}

bool Trace::Enabled() {
  const TraceState& s = State();
  return s.file != nullptr || s.capture != nullptr;
}

void Trace::Emit(std::string_view ev, const Json& fields) {
  TraceState& s = State();
  if (s.file == nullptr && s.capture == nullptr) return;
  const double t = s.time_source ? s.time_source() : 0.0;
  Json line;
  // For example, 1.23456 becomes 1234.56, rounds to 1235 and is written as 1.235.
  line["t"] = std::round(t * 1000.0) / 1000.0;
  line["ev"] = std::string(ev);
  if (fields.is_object()) {
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  }
  // Indent -1 keeps the object on one line, and the replace handler turns invalid UTF-8 into
  // U+FFFD where the default would throw.
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.file != nullptr && s.failure.empty()) {
    errno = 0;
    // Flushing per line makes a full disk show up at the line that hit it, not at Close.
    if (std::fputs(text.c_str(), s.file) == EOF || std::fputc('\n', s.file) == EOF ||
        std::fflush(s.file) != 0) {
      s.failure = LastError();
    }
  }
  if (s.capture != nullptr) s.capture->push_back(text);
}

}  // namespace lb
