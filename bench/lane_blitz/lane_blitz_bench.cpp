// The whole lane-blitz program measured from outside, exec to exit, as a player's device runs it.
// Each mode is one command:
//
//   lane_blitz_bench startup [--runs N]
//     Time from the program's start to its first picture (the title, "first frame on screen") and
//     to the first frame of its first scene ("first scene frame on screen"), for the launch (the
//     splash scene) and for a match started straight on the lane (--scene GamePlayMO): once cold
//     (an empty cache folder, so no shader cache and no art cache) and N times warm (default 3,
//     the same cache folder again). The program quits half a second into its first scene.
//   lane_blitz_bench headless [--seeds N]
//     Headless autoplayed runs, seeds 1..N (default 5): a match (--scene GamePlayMO) and a launch
//     (from the splash through the home screen to a finished game). For each, the game seconds
//     played (the trace's last time) per CPU second of the whole process, every thread counted,
//     and its peak resident memory.
//   lane_blitz_bench memory [--seconds S] [--warm]
//     A windowed autoplayed match (seed 3, over after 256 game seconds) from an empty cache folder,
//     stopped at S game seconds (default 270: the match and its results), and its peak resident
//     memory, the driver's own pages included. With --warm, a short run fills the cache folder
//     first, so the measured run loads what it can.
//   lane_blitz_bench pacing [--seconds S]
//     The windowed home screen for S seconds (default 10): frames presented a second and the CPU
//     cores the process kept busy.
//
// Every mode takes --program PATH (default: the lane-blitz built with this benchmark), so an
// older build can be measured the same way. Windowed runs use SDL's offscreen video driver and
// llvmpipe with LP_NUM_THREADS=2 unless the environment says otherwise, and the dummy audio
// driver; pin the benchmark to two cores as the targets are set for, e.g.
//   taskset -c 0,1 lane_blitz_bench startup
// Every run gets a settings folder of its own, so each is a first launch.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/lane_blitz/program_run.h"

namespace lb::bench {
namespace {

constexpr const char* kFirstPicture = "first frame on screen";
constexpr const char* kFirstSceneFrame = "first scene frame on screen";

struct Options {
  std::string mode;
  std::string program = LB_PROGRAM_PATH;
  int runs = 3;
  int seeds = 5;
  std::optional<double> seconds;
  bool warm = false;
};

std::string Usage() {
  return "usage: lane_blitz_bench startup|headless|memory|pacing [options]\n"
         "  --program PATH  the lane-blitz to measure (default: this build's)\n"
         "  --runs N        startup: warm runs after the cold one (default 3)\n"
         "  --seeds N       headless: seeds 1..N (default 5)\n"
         "  --seconds S     memory: stop after S game seconds (default 270: the whole match);\n"
         "                  pacing: how long to run (default 10)\n"
         "  --warm          memory: fill the cache folder with a short run first\n";
}

bool ParseNumber(const std::string& text, double* out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end && *out > 0.0;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  if (argc < 2) return std::nullopt;
  o.mode = argv[1];
  if (o.mode != "startup" && o.mode != "headless" && o.mode != "memory" && o.mode != "pacing")
    return std::nullopt;
  for (int i = 2; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--warm") {
      o.warm = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    const std::string value = argv[++i];
    double number = 0.0;
    if (flag == "--program") {
      o.program = value;
    } else if (flag == "--runs" && ParseNumber(value, &number)) {
      o.runs = static_cast<int>(number);
    } else if (flag == "--seeds" && ParseNumber(value, &number)) {
      o.seeds = static_cast<int>(number);
    } else if (flag == "--seconds" && ParseNumber(value, &number)) {
      o.seconds = number;
    } else {
      return std::nullopt;
    }
  }
  return o;
}

// The environment of a windowed run: the offscreen driver, two rasteriser threads and the dummy
// sound device unless set already, and `cache` as the cache folder (Mesa's shader cache is in it).
std::vector<std::pair<std::string, std::string>> WindowEnvironment(const std::string& cache) {
  const auto keep_or = [](const char* name, const char* value) {
    const char* set = std::getenv(name);
    return std::pair<std::string, std::string>(name, set != nullptr && *set ? set : value);
  };
  return {keep_or("SDL_VIDEODRIVER", "offscreen"), keep_or("LP_NUM_THREADS", "2"),
          keep_or("SDL_AUDIODRIVER", "dummy"),     {"XDG_CACHE_HOME", cache},
          {"MESA_SHADER_CACHE_DIR", ""},           {"MESA_GLSL_CACHE_DIR", ""}};
}

std::string WriteScript(const std::string& folder, const std::string& text) {
  const std::string path = folder + "/script.txt";
  std::ofstream(path) << text;
  return path;
}

bool Check(const ProgramRun& run, const char* what) {
  if (!run.started) {
    std::fprintf(stderr, "lane_blitz_bench: %s: %s\n", what, run.error.c_str());
    return false;
  }
  if (run.exit_status != 0) {
    std::fprintf(stderr, "lane_blitz_bench: %s ended with status %d\n", what, run.exit_status);
    for (const ProgramLine& line : run.stderr_lines)
      std::fprintf(stderr, "  %s\n", line.text.c_str());
    return false;
  }
  return true;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// --- startup ---

struct StartupTimes {
  double picture_ms = -1.0;
  double scene_ms = -1.0;
};

std::optional<StartupTimes> TimeStartup(const Options& o, const std::string& cache,
                                        const std::vector<std::string>& scene_args) {
  const std::string folder = MakeTempFolder("startup");
  ProgramOptions p;
  p.program = o.program;
  p.args = {"--data-dir", folder + "/data", "--script", WriteScript(folder, "at 0.5 quit\n")};
  p.args.insert(p.args.end(), scene_args.begin(), scene_args.end());
  p.environment = WindowEnvironment(cache);
  const ProgramRun run = RunProgram(p);
  RemoveFolder(folder);
  if (!Check(run, "a start-up run")) return std::nullopt;
  StartupTimes times;
  if (const ProgramLine* line = run.FindLine(kFirstPicture)) times.picture_ms = line->at_ms;
  if (const ProgramLine* line = run.FindLine(kFirstSceneFrame)) times.scene_ms = line->at_ms;
  return times;
}

int Startup(const Options& o) {
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {{"launch (Intro)", {}},
               {"match (GamePlayMO)", {"--scene", "GamePlayMO", "--pref", "IsTutorialPlayed=1"}}};
  std::printf("ms from the program's start: to the first picture / to the first scene frame\n");
  for (const auto& c : cases) {
    const std::string cache = MakeTempFolder("cache");
    const std::optional<StartupTimes> cold = TimeStartup(o, cache, c.args);
    if (!cold) return 1;
    std::vector<double> pictures, scenes;
    std::string warm_list;
    for (int i = 0; i < o.runs; ++i) {
      const std::optional<StartupTimes> warm = TimeStartup(o, cache, c.args);
      if (!warm) return 1;
      pictures.push_back(warm->picture_ms);
      scenes.push_back(warm->scene_ms);
      char one[64];
      std::snprintf(one, sizeof one, "%s%.0f/%.0f", i ? ", " : "", warm->picture_ms,
                    warm->scene_ms);
      warm_list += one;
    }
    RemoveFolder(cache);
    std::printf("%-20s cold %.0f / %.0f ms; warm median %.0f / %.0f ms (%s)\n", c.name,
                cold->picture_ms, cold->scene_ms, Median(pictures), Median(scenes),
                warm_list.c_str());
  }
  return 0;
}

// --- headless ---

// The last event's time in a trace file: the game seconds the run played.
double LastTraceTime(const std::string& path) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  const size_t at = last.find("\"t\":");
  return at == std::string::npos ? 0.0 : std::strtod(last.c_str() + at + 4, nullptr);
}

int Headless(const Options& o) {
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {{"match (GamePlayMO)", {"--scene", "GamePlayMO"}}, {"launch (Intro)", {}}};
  for (const auto& c : cases) {
    double game_seconds = 0.0, cpu_seconds = 0.0, peak = 0.0;
    for (int seed = 1; seed <= o.seeds; ++seed) {
      const std::string folder = MakeTempFolder("headless");
      ProgramOptions p;
      p.program = o.program;
      p.args = {"--headless", "--autoplay",     "--seed",  std::to_string(seed),
                "--data-dir", folder + "/data", "--trace", folder + "/trace.txt"};
      p.args.insert(p.args.end(), c.args.begin(), c.args.end());
      p.environment = {{"XDG_CACHE_HOME", folder + "/cache"}};
      const ProgramRun run = RunProgram(p);
      const double played = LastTraceTime(folder + "/trace.txt");
      RemoveFolder(folder);
      if (!Check(run, "a headless run")) return 1;
      std::printf("%s seed %d: %.1f game s in %.3f CPU s (%.0f game s per CPU s), peak %.1f MiB\n",
                  c.name, seed, played, run.cpu_seconds, played / run.cpu_seconds,
                  run.peak_rss_mib);
      game_seconds += played;
      cpu_seconds += run.cpu_seconds;
      peak = std::max(peak, run.peak_rss_mib);
    }
    std::printf("%s: %.0f game s per CPU s over %d runs, highest peak %.1f MiB\n\n", c.name,
                game_seconds / cpu_seconds, o.seeds, peak);
  }
  return 0;
}

// --- memory ---

int Memory(const Options& o) {
  const std::string cache = MakeTempFolder("cache");
  const std::string folder = MakeTempFolder("memory");
  ProgramOptions p;
  p.program = o.program;
  p.environment = WindowEnvironment(cache);
  if (o.warm) {
    p.args = {"--data-dir", folder + "/warm", "--scene",
              "GamePlayMO", "--script",       WriteScript(folder, "at 3 quit\n")};
    if (!Check(RunProgram(p), "the warm-up run")) return 1;
  }
  // In a window the bot stays on after the game, so the run is stopped by its script.
  char script[64];
  std::snprintf(script, sizeof script, "at %.3f quit\n", o.seconds.value_or(270.0));
  p.args = {"--data-dir",
            folder + "/data",
            "--scene",
            "GamePlayMO",
            "--autoplay",
            "--seed",
            "3",
            "--pref",
            "IsTutorialPlayed=1",
            "--script",
            WriteScript(folder, script)};
  const ProgramRun run = RunProgram(p);
  RemoveFolder(folder);
  RemoveFolder(cache);
  if (!Check(run, "the windowed match")) return 1;
  std::printf("windowed match (%s cache): peak resident %.1f MiB; %.1f s, %.2f cores busy\n",
              o.warm ? "warm" : "cold", run.peak_rss_mib, run.wall_ms / 1000.0,
              run.cpu_seconds / (run.wall_ms / 1000.0));
  return 0;
}

// --- pacing ---

int Pacing(const Options& o) {
  const double seconds = o.seconds.value_or(10.0);
  const std::string cache = MakeTempFolder("cache");
  const std::string folder = MakeTempFolder("pacing");
  char script[64];
  std::snprintf(script, sizeof script, "at %.3f quit\n", seconds);
  ProgramOptions p;
  p.program = o.program;
  p.environment = WindowEnvironment(cache);
  p.args = {"--data-dir", folder + "/data", "--scene",
            "Home",       "--script",       WriteScript(folder, script)};
  const ProgramRun run = RunProgram(p);
  RemoveFolder(folder);
  RemoveFolder(cache);
  if (!Check(run, "the windowed home screen")) return 1;
  const ProgramLine* frames = run.FindLine("frames presented");
  std::printf("home screen for %.0f s: %s; %.2f cores busy over the whole run\n", seconds,
              frames != nullptr ? frames->text.c_str() : "(the program does not count frames)",
              run.cpu_seconds / (run.wall_ms / 1000.0));
  return 0;
}

}  // namespace
}  // namespace lb::bench

int main(int argc, char** argv) {
  const std::optional<lb::bench::Options> options = lb::bench::Parse(argc, argv);
  if (!options) {
    std::fputs(lb::bench::Usage().c_str(), stderr);
    return 2;
  }
  if (options->mode == "startup") return lb::bench::Startup(*options);
  if (options->mode == "headless") return lb::bench::Headless(*options);
  if (options->mode == "memory") return lb::bench::Memory(*options);
  return lb::bench::Pacing(*options);
}
