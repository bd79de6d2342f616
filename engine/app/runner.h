// Runner: drives an Engine from launch to quit, headless or in a window, feeding it scripted input.
//
// Headless, each frame is a fixed step of simulated time and runs as fast as the CPU allows;
// windowed, the step follows the wall clock (clamped) and the window's events come in through the
// hooks. Script commands run at the start of the first frame whose session time has reached theirs.
// While the app is in the background (script `pause`, or the window minimised) frames stop and
// session time runs on. The run ends on `quit`, when the game asks to quit, after the duration,
// when a scripted click finds no widget (exit status 1, with a message naming the path), or when
// the trace output fails (exit status 1; Trace::Close says why).
#pragma once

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

 private:
  // Applies every command due at `now`; returns false when the run must end (status in exit_).
  bool ApplyDue(double now);
  void SetBackground(bool background);

  Engine& engine_;
  InputSystem& input_;
  RunnerConfig config_;
  RunnerHooks hooks_;
  size_t next_command_ = 0;
  bool background_ = false;
  bool screenshot_done_ = false;
  int exit_ = 0;
};

}  // namespace lb
