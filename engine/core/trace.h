// The event trace: one JSON object a line, each with "t" (game seconds, rounded to the millisecond)
// and "ev", then the event's own fields in the order they were given.
//
// The trace is a stable interface read by tests, benchmarks and tools: an event, once added, keeps
// its name and fields. Warnings and errors of the developer log are traced as "log" events once
// `Trace::CaptureLog` is on. Emitting with no output open costs one branch.
#pragma once

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

using Json = nlohmann::ordered_json;

class Trace {
 public:
  // Where "t" comes from (the engine's clock). Without one, t is 0.
  static void SetTimeSource(std::function<double()> source);

  // Opens an output: "-" is standard output, anything else a file path. Returns false (and logs)
  // when the file cannot be opened or standard output is closed.
  static bool Open(const std::string& path);
  // Flushes and closes the output. Returns false when a line or the close failed, so part of the
  // trace is lost; `error` (if given) then says why.
  static bool Close(std::string* error = nullptr);
  // Whether a line could not be written to the open output. From the first failed line on, lines
  // no longer go to the output (the in-memory capture still gets them).
  static bool OutputFailed();

  // In-memory capture for tests: every emitted line is appended here as well.
  static void SetCapture(std::vector<std::string>* lines);

  // Also trace every warning and error of the developer log.
  static void CaptureLog(bool on);

  static bool Enabled();

  // Emits {"t":..., "ev": ev, ...fields}. `fields` must be a JSON object (or null).
  static void Emit(std::string_view ev, const Json& fields = Json::object());
};

}  // namespace lb
