// One run of the real lane-blitz program for the whole-program benchmarks: started with a given
// command line and environment, its standard error read line by line as it arrives (each line
// stamped with the milliseconds since the program was started), its end waited for with the
// resources it used (the CPU time of every thread it ran, its peak resident memory).
//
// Rules: the program's standard output goes to /dev/null unless a file is named; standard input is
// closed. The environment is this process's, with the given variables set (an empty value unsets
// one). A program that cannot be started is a run with `started` false and the reason in `error`.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lb::bench {

struct ProgramLine {
  double at_ms = 0.0;  // since the program was started (fork)
  std::string text;
};

struct ProgramRun {
  bool started = false;
  std::string error;
  int exit_status = -1;      // -1 when it did not exit normally
  double wall_ms = 0.0;      // start to exit
  double cpu_seconds = 0.0;  // user + system of every thread
  double peak_rss_mib = 0.0;
  std::vector<ProgramLine> stderr_lines;

  // The first line containing `text`, or null.
  const ProgramLine* FindLine(const std::string& text) const;
};

struct ProgramOptions {
  std::string program;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> environment;  // set (empty value: unset)
  std::string stdout_path;                                       // empty: /dev/null
};

ProgramRun RunProgram(const ProgramOptions& options);

// A new empty folder under the system's temporary folder, named after `what`.
std::string MakeTempFolder(const std::string& what);
void RemoveFolder(const std::string& path);

}  // namespace lb::bench
