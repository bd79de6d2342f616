// The lane window benchmark's command line: which scene, how many frames, the 3D view's render
// scale (fixed, or following the frames' work as the program's does), the window size and an
// optional screenshot of the last measured frame.
//
// Rules: every option takes one value; unknown options, missing values and values out of range are
// errors with a message naming the option (nothing is guessed). Defaults: the practice scene, 10
// frames skipped, 1200 frames measured (20 game seconds at 1/60 s), the renderer's own render
// scale, 720 x 1280, no screenshot.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lb::bench {

struct LaneWindowOptions {
  std::string scene = "practice";  // "practice", "match" or "home" (the home screen)
  int warmup_frames = 10;
  int frames = 1200;
  std::optional<float> render_scale;  // unset: the renderer's default
  bool dynamic_scale = false;         // the scale follows the frames' work (from its default)
  int width = 720;
  int height = 1280;
  std::string screenshot_path;  // empty: none
  bool timeline = false;        // also print the mean frame time of each game second
  bool help = false;
};

struct LaneWindowOptionsResult {
  LaneWindowOptions options;
  std::string error;  // empty when the command line was good
  bool ok() const { return error.empty(); }
};

LaneWindowOptionsResult ParseLaneWindowOptions(const std::vector<std::string>& args);
std::string LaneWindowUsage();

}  // namespace lb::bench
