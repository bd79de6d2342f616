/*
 * Write prints a line to standard error when the console settings let it through, then hands it to
 * the registered sinks; Info, Warning and Error only choose the level. The sinks and settings live
 * in one function-local static made on first use, so other files' static initialisers can log too.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace lb {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kInfo:
      return "info";
    case LogLevel::kWarning:
      return "warning";
    case LogLevel::kError:
      return "error";
  }
  return "info";
}

namespace log {
namespace {

struct SinkEntry {
  int id;
  LogSink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int next_id = 1;
  LogLevel console_level = LogLevel::kInfo;
  bool console_enabled = true;
  bool writing = false;  // guards against a sink that logs from inside itself
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  if (state.console_enabled && level >= state.console_level) {
    // The message is a view that may lack a closing zero, so its length goes along; level names
    // are literals and end in one.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(),
                 static_cast<int>(message.size()), message.data());
  }
  // A line logged from inside a sink has reached the console by now but goes to no sink, which
  // stops endless recursion.
  if (state.writing) return;
  state.writing = true;
  // Copy so that a sink may add or remove sinks.
  std::vector<SinkEntry> sinks = state.sinks;
  for (const SinkEntry& entry : sinks) entry.sink(level, message);
  state.writing = false;
}

void Info(std::string_view message) {
  Write(LogLevel::kInfo, message);
}
void Warning(std::string_view message) {
  Write(LogLevel::kWarning, message);
}
void Error(std::string_view message) {
  Write(LogLevel::kError, message);
}

int AddSink(LogSink sink) {
  LogState& state = State();
  // Ids count up and are not handed out again after a removal, so an old id cannot remove a newer
  // sink.
  const int id = state.next_id++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void SetConsoleLevel(LogLevel level) {
  State().console_level = level;
}
void SetConsoleEnabled(bool enabled) {
  State().console_enabled = enabled;
}

}  // namespace log
}  // namespace lb
