// The developer log: information, warning and error lines for the people who build the game.
//
// Lines go to standard error (unless silenced) and to every registered sink; the trace registers
// one so that warnings and errors also appear as trace events. Logging never throws and never stops
// the game: bad runtime input is logged and rejected, programmer errors are asserts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lb {

enum class LogLevel { kInfo, kWarning, kError };

std::string_view LogLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view message)>;

namespace log {

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Sinks are called in registration order for every line. Returns an id for RemoveSink.
int AddSink(LogSink sink);
void RemoveSink(int id);

// Lines below this level are not printed to standard error (sinks still get every line).
void SetConsoleLevel(LogLevel level);
void SetConsoleEnabled(bool enabled);

}  // namespace log
}  // namespace lb
