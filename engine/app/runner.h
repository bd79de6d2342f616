// Runner: drives an Engine from launch to quit, headless or in a window, feeding it scripted input.
//
// Headless, each frame is a fixed step of simulated time and runs as fast as the CPU allows;
// windowed, the step follows the wall clock (clamped) and the window's events come in through the
// hooks. Script commands run at the start of the first frame whose session time has reached theirs.
// While the app is in the background (script `pause`, or the window minimised) frames stop and
// session time runs on. The run ends on `quit`, when the game asks to quit, after the duration,
// when a scripted click finds no widget (exit status 1, with a message naming the path), or when
// the trace output fails (exit status 1; Trace::Close says why).
//
// Run() drives the whole run in a loop of its own. A platform whose frames are driven by its host
// (the browser calls back once per display refresh) calls Step() for each frame instead, until it
// returns false, then Finish(); with `host_paces_frames` the runner never sleeps, since the host
// paces the frames (and a sleeping page would freeze). Windowed, a frame's step is the wall-clock
// time since the last one, clamped; time spent in the background passes in full, however long.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/trace.h"
#include "engine/runtime/script.h"

namespace lb {

class Engine;
class InputSystem;

// The shortest frame step: session time is counted in doubles from launch, and much shorter steps
// would leave it (and the run) almost standing. A windowed frame that measured no time counts as
// this long.
inline constexpr float kMinFrameStep = 1e-4f;

struct RunnerConfig {
  bool headless = true;
  float frame_step = 1.0f / 60.0f;  // headless; at least kMinFrameStep
  double duration = 600.0;          // headless: session seconds before stopping
  std::vector<ScriptCommand> script;
  std::string screenshot_path;  // saved at `screenshot_at` seconds, then the run ends
  double screenshot_at = 0.0;
  bool host_paces_frames = false;  // windowed: the platform calls Step() at its own pace
};

struct RunnerHooks {
  // The screen position (pixels, origin bottom-left) of the centre of the active widget at `path`,
  // or nullopt with a reason in `error`.
  std::function<std::optional<Vec2>(std::string_view path, std::string& error)> widget_centre;
  // Windowed only: moves window events into the input system; returns false when the window closed.
  std::function<bool()> pump_events;
  // Windowed only: shows the frame just drawn.
  std::function<void()> present;
  // Writes the last drawn frame as a PNG; returns false on failure.
  std::function<bool(const std::string& path)> save_screenshot;
  // Windowed only: the app went to the background (true) or came back (false) by the window.
  std::function<std::optional<bool>()> poll_background;
  // Every widget that takes a press now, for the script command `widgets` (traced as
  // {"ev":"widgets","items":[...]}); unset, the items are empty.
  std::function<Json()> widgets;
  // Windowed only: the frame rate to pace to (0 or 1000 and above: as fast as presenting allows).
  // Frames then start on a steady beat of 1 / rate seconds: one that runs late starts the next at
  // once and the beat starts again from there, so frames never bunch up to catch up.
  std::function<int()> target_frame_rate;
  // Whether the game asked the platform to quit (a quit button); the run then ends after the
  // frame, as it does when the engine is asked.
  std::function<bool()> quit_requested;
};

class Runner {
 public:
  Runner(Engine& engine, InputSystem& input, RunnerConfig config, RunnerHooks hooks = {});

  // Runs until the end; returns the process exit status.
  int Run();

  // Runs one frame (headless: one fixed step; in the background: the time away); false when the
  // run has come to its end, after which Step does nothing.
  bool Step();
  // Ends the run (the engine quits, once) and returns the process exit status.
  int Finish();

  // The app goes to the background (true) or comes back, at once, between two frames: for a
  // platform that must act before its next frame (a page being closed saves as it goes). A later
  // report of the same change, by the window or the script, changes nothing.
  void SetBackground(bool background);

 private:
  using SteadyClock = std::chrono::steady_clock;

  // Step's frame; false when the run must end (status in exit_).
  bool RunOneFrame();

  // Applies every command due at `now`; returns false when the run must end (status in exit_).
  bool ApplyDue(double now);

  Engine& engine_;
  InputSystem& input_;
  RunnerConfig config_;
  RunnerHooks hooks_;
  size_t next_command_ = 0;
  bool background_ = false;
  bool screenshot_done_ = false;
  bool ended_ = false;                  // a frame ended the run
  bool finished_ = false;               // Finish has run
  SteadyClock::time_point last_;        // windowed: when the last frame started
  SteadyClock::time_point next_frame_;  // windowed and paced: when the next frame may start
  int exit_ = 0;
};

}  // namespace lb
