// The command line of lane-blitz: one binary for the windowed game and every automated run.
//
// Parsing never exits the process; it returns the options or a message for the user, and the
// program exits with status 2 on a bad flag or value. Every option is described in the README.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/local_date_time.h"

namespace lb::app {

// The longest headless frame step; the shortest is Runner's kMinFrameStep.
inline constexpr double kMaxFrameStep = 0.25;
// The most draws --simulate-wheel makes per wheel.
inline constexpr int kMaxSimulatedSpins = 100'000'000;

// One --pref KEY=VALUE. A value of digits (with an optional leading '-') is a number and is
// stored as an integer; a number outside 32 bits is refused. Anything else is stored as text.
struct PrefSetting {
  std::string key;
  std::string text;               // the value as written
  std::optional<int32_t> number;  // set when the value is a number
};

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  uint64_t seed = 1;
  bool seed_given = false;
  std::string data_dir;  // empty: the user's data directory
  int screen_width = 0;  // 0: the default for the mode
  int screen_height = 0;
  std::string script_path;
  std::string trace_path;
  bool autoplay = false;
  float autoplay_skill = 0.7f;
  std::string autoplay_mode = "mixed";  // which game the bot starts: practice, match or mixed
  int games = 1;                        // the bot's games; headless, the run ends after the last
  bool games_given = false;
  std::string screenshot_path;
  double screenshot_at = 0.0;
  std::optional<LocalDateTime> start_time;
  std::string scene;
  std::vector<PrefSetting> prefs;
  bool offline = false;
  // --ad-fill PRIMARY,SECONDARY: each ad network's fill rate, from 0 to 1 (unset: the defaults).
  std::optional<float> primary_ad_fill;
  std::optional<float> secondary_ad_fill;
  bool reminders = false;  // --reminders: print the stored reminder schedule and quit
  std::string export_sounds_dir;
  int simulate_wheel_spins = 0;  // --simulate-wheel N: draws per wheel (0: not asked)
  double duration = 0.0;         // headless: stop after this much session time (0: the default)
  float frame_step = 1.0f / 60.0f;
};

struct CommandLineResult {
  CommandLine options;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();

}  // namespace lb::app
