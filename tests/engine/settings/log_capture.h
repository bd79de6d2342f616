// Collects the developer log's warnings and errors while it is alive, so a test can check that a
// problem was reported once and said what was wrong.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace lb::test {

class LogCapture {
 public:
  LogCapture() {
    id_ = log::AddSink([this](LogLevel level, std::string_view message) {
      if (level == LogLevel::kWarning) warnings.emplace_back(message);
      if (level == LogLevel::kError) errors.emplace_back(message);
    });
  }
  ~LogCapture() { log::RemoveSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> warnings;
  std::vector<std::string> errors;

 private:
  int id_ = 0;
};

}  // namespace lb::test
