/*
 * Runs a program as a child process with its standard error on a pipe, cuts what arrives into
 * time-stamped lines, and then collects its exit status and resource use. RunProgram prepares
 * everything that allocates before fork, because ExecChild may make only async-signal-safe calls.
 * It changes this process's own environment around the fork, so no other thread may use the
 * environment meanwhile. The pipe is read to its end before the wait, so a child with much to say
 * cannot block on a full pipe.
 */
#include "bench/lane_blitz/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

namespace lb::bench {
namespace {

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs in the child after fork: only async-signal-safe calls until exec.
[[noreturn]] void ExecChild(const std::vector<char*>& argv, int stderr_write, int stdout_fd) {
  // dup2 leaves close-on-exec off the new descriptor, so these copies survive exec while the
  // originals close.
  dup2(stderr_write, STDERR_FILENO);
  dup2(stdout_fd, STDOUT_FILENO);
  const int null_in = open("/dev/null", O_RDONLY);
  if (null_in >= 0) dup2(null_in, STDIN_FILENO);
  // Returns only on failure. The message then travels down the pipe and becomes one of the run's
  // stderr_lines, with exit status 127.
  execv(argv[0], argv.data());
  const char message[] = "lane_blitz_bench: cannot start the program\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
  // _exit skips the exit handlers and stdio buffers copied from the parent, which would otherwise
  // run or be flushed twice.
  _exit(127);
}

}  // namespace

// The pointer aims into stderr_lines, so it lasts only while this run and that vector stay
// unchanged.
const ProgramLine* ProgramRun::FindLine(const std::string& text) const {
  for (const ProgramLine& line : stderr_lines) {
    if (line.text.find(text) != std::string::npos) return &line;
  }
  return nullptr;
}

ProgramRun RunProgram(const ProgramOptions& options) {
  ProgramRun run;
  std::vector<std::string> arg_text = {options.program};
  arg_text.insert(arg_text.end(), options.args.begin(), options.args.end());
  std::vector<char*> argv;
  // argv borrows the strings' storage, so arg_text must be complete before this loop and outlive
  // the fork.
  for (std::string& a : arg_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    run.error = std::string("pipe: ") + std::strerror(errno);
    return run;
  }
  const std::string out_path = options.stdout_path.empty() ? "/dev/null" : options.stdout_path;
  const int stdout_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (stdout_fd < 0) {
    run.error = "cannot open " + out_path + ": " + std::strerror(errno);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return run;
  }
  // The environment is set here, before fork, so the child needs no allocation to get it.
  std::vector<std::pair<std::string, std::string>> saved;
  for (const auto& [name, value] : options.environment) {
    const char* old = std::getenv(name.c_str());
    // The leading '=' tells a variable that was empty ("=") from one that was unset (""); the
    // restore below skips it with + 1.
    saved.emplace_back(name, old != nullptr ? std::string(1, '=') + old : std::string());
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) ExecChild(argv, pipe_fds[1], stdout_fd);
  for (const auto& [name, old] : saved) {
    if (old.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), old.c_str() + 1, 1);
    }
  }
  // While the parent held this write end, read would never report the end of the pipe.
  close(pipe_fds[1]);
  close(stdout_fd);
  if (pid < 0) {
    run.error = std::string("fork: ") + std::strerror(errno);
    close(pipe_fds[0]);
    return run;
  }
  run.started = true;

  std::string pending;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const double at =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    pending.append(buffer, static_cast<size_t>(n));
    // One read may hold several lines or part of one: "ab\ncd" stores "ab" and keeps "cd" for the
    // next read. Lines completed by the same read share a stamp.
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      run.stderr_lines.push_back({at, pending.substr(0, end)});
      pending.erase(0, end + 1);
    }
  }
  // Keeps a last line that ended without a newline.
  if (!pending.empty()) {
    run.stderr_lines.push_back(
        {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count(),
         pending});
  }
  close(pipe_fds[0]);

  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.cpu_seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  run.peak_rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return run;
}

std::string MakeTempFolder(const std::string& what) {
  std::random_device random;
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("lane-blitz-bench-" + what + "-" + std::to_string(getpid()) +
                                      "-" + std::to_string(random() % 1000000));
  // Clears anything left under the same name, so the folder starts empty.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path.string();
}

void RemoveFolder(const std::string& path) {
  // Taking an error code keeps a failed removal from throwing during clean-up.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace lb::bench
