// Captures the trace while alive: its lines as emitted, and the events of one name, parsed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/trace.h"

namespace lb::test {

class TraceCapture {
 public:
  TraceCapture() { Trace::SetCapture(&lines_); }
  ~TraceCapture() { Trace::SetCapture(nullptr); }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  std::vector<std::string>& lines() { return lines_; }

  std::vector<Json> Events(const std::string& ev) const {
    std::vector<Json> events;
    for (const std::string& line : lines_) {
      Json event = Json::parse(line);
      if (event["ev"] == ev) events.push_back(std::move(event));
    }
    return events;
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace lb::test
