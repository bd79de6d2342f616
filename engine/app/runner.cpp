/*
 * Drives the engine one frame at a time, with a fixed step when headless and measured time
 * otherwise. A frame takes in window events and time, pushes the script's due input, advances the
 * engine, presents, then checks the reasons to stop and paces. Step repeats this until a frame
 * returns false; Finish then quits the engine and gives the exit code, which is how Run is built.
 */
#include "engine/app/runner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"

namespace lb {

Runner::Runner(Engine& engine, InputSystem& input, RunnerConfig config, RunnerHooks hooks)
    : engine_(engine),
      input_(input),
      config_(std::move(config)),
      hooks_(std::move(hooks)),
      last_(SteadyClock::now()) {}

// The window's polling and the script both come through here, so background_ and the engine's
// pause change together, and repeated polls with the same answer do nothing.
void Runner::SetBackground(bool background) {
  if (background_ == background) return;
  background_ = background;
  engine_.SetPaused(background);
}

// Returns false when the run must end. The script has to be in time order, as a command waits
// behind any later one listed before it. The 1e-9 absorbs rounding: ten additions of 0.1 fall just
// short of 1.0, yet a command at 1.0 is due.
bool Runner::ApplyDue(double now) {
  while (next_command_ < config_.script.size() &&
         config_.script[next_command_].time <= now + 1e-9) {
    const ScriptCommand& cmd = config_.script[next_command_++];
    switch (cmd.op) {
      case ScriptOp::kDown:
        input_.Push({InputEventKind::kPointerDown, cmd.position, {}});
        break;
      case ScriptOp::kMove:
        input_.Push({InputEventKind::kPointerMove, cmd.position, {}});
        break;
      case ScriptOp::kRelease:
        input_.Push({InputEventKind::kPointerUp, input_.pointerPosition(), {}});
        break;
      case ScriptOp::kBack:
        input_.Push({InputEventKind::kBack, {}, {}});
        break;
      case ScriptOp::kText:
        input_.Push({InputEventKind::kText, {}, cmd.argument});
        break;
      case ScriptOp::kKey:
        if (cmd.argument == "return") {
          input_.Push({InputEventKind::kReturn, {}, {}});
        } else if (cmd.argument == "backspace") {
          input_.Push({InputEventKind::kBackspace, {}, {}});
        } else {
          input_.Push({InputEventKind::kBack, {}, {}});
        }
        break;
      case ScriptOp::kClick: {
        // This text is reported when there is no widget_centre hook to replace it.
        std::string error = "no user interface";
        std::optional<Vec2> centre;
        if (hooks_.widget_centre) centre = hooks_.widget_centre(cmd.argument, error);
        if (!centre) {
          log::Error("script line " + std::to_string(cmd.line) + ": click " + cmd.argument + ": " +
                     error);
          exit_ = 1;
          return false;
        }
        input_.Push({InputEventKind::kPointerDown, *centre, {}});
        input_.Push({InputEventKind::kPointerUp, *centre, {}});
        break;
      }
      case ScriptOp::kWidgets:
        Trace::Emit("widgets", Json{{"items", hooks_.widgets ? hooks_.widgets() : Json::array()}});
        break;
      // background_ is read after the commands have run, so a pause or resume already decides how
      // this same frame advances.
      case ScriptOp::kPause:
        SetBackground(true);
        break;
      case ScriptOp::kResume:
        SetBackground(false);
        break;
      case ScriptOp::kQuit:
        return false;
    }
  }
  return true;
}

int Runner::Run() {
  while (Step()) {
  }
  return Finish();
}

// Once a frame has ended the run, further calls return false without touching the engine.
bool Runner::Step() {
  if (!ended_ && !RunOneFrame()) ended_ = true;
  return !ended_;
}

bool Runner::RunOneFrame() {
  float step = config_.frame_step;
  double elapsed = step;  // how long this frame stands for
  if (!config_.headless) {
    if (hooks_.pump_events && !hooks_.pump_events()) return false;
    const auto now = SteadyClock::now();
    elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // A frame that measured no time counts as the shortest step; a long one is clamped, so one
    // slow frame cannot throw the simulation far ahead. Time away in the background is not
    // clamped: it passes in full, however long (a tab can be hidden for hours).
    step = std::clamp(static_cast<float>(elapsed), kMinFrameStep, engine_.config().max_frame_step);
    if (hooks_.poll_background) {
      // An empty answer leaves the background state as it was.
      if (const std::optional<bool> bg = hooks_.poll_background()) {
        // The time since the last frame was spent away; the return takes no further time.
        if (background_ && !*bg) {
          engine_.AdvanceBackground(elapsed);
          step = kMinFrameStep;
        }
        SetBackground(*bg);
      }
    }
  }
  // Commands due by the end of this frame's step run before it.
  const double frame_end = engine_.clock().sessionTime() + step;
  // Ending here skips the engine's frame, so input pushed just before a quit command in the same
  // batch is not run by this loop.
  if (!ApplyDue(frame_end)) return false;
  if (background_) {
    engine_.AdvanceBackground(config_.headless ? step : elapsed);
    if (!config_.headless && !config_.host_paces_frames)
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
  } else {
    engine_.RunFrame(step);
    if (!config_.headless && hooks_.present) hooks_.present();
  }
  if (Trace::OutputFailed()) {
    exit_ = 1;
    return false;
  }
  // Checked ahead of the quit and duration tests, so a screenshot due on the last frame is still
  // saved. It ends the run whether saving works or not; only a failure changes the exit code.
  if (!config_.screenshot_path.empty() && !screenshot_done_ &&
      engine_.clock().sessionTime() + 1e-9 >= config_.screenshot_at) {
    screenshot_done_ = true;
    if (!hooks_.save_screenshot || !hooks_.save_screenshot(config_.screenshot_path)) {
      log::Error("could not save the screenshot " + config_.screenshot_path);
      exit_ = 1;
    }
    return false;
  }
  if (engine_.QuitRequested() || (hooks_.quit_requested && hooks_.quit_requested())) return false;
  if (config_.headless && engine_.clock().sessionTime() >= config_.duration) return false;
  if (!config_.headless && !config_.host_paces_frames && hooks_.target_frame_rate) {
    const int fps = hooks_.target_frame_rate();
    // Rates of 1000 and above are left unpaced, like 0.
    if (fps > 0 && fps < 1000) {
      const auto beat = std::chrono::duration_cast<SteadyClock::duration>(
          std::chrono::duration<double>(1.0 / fps));
      // Beats are counted from the previous deadline, so the frame's own work is part of the beat.
      // At 50 fps, with the last deadline at 0 ms, work done at 15 ms sleeps until 20. Work done
      // at 35 ms does not sleep, and the next beat counts from 35, so a late frame causes no burst
      // of catching up.
      next_frame_ = std::max(next_frame_ + beat, SteadyClock::now());
      std::this_thread::sleep_until(next_frame_);
    }
  }
  return true;
}

// May be called more than once: the engine is quit the first time only, and the exit code is
// returned each time.
int Runner::Finish() {
  ended_ = true;
  if (!finished_) {
    finished_ = true;
    engine_.Quit();
  }
  return exit_;
}

}  // namespace lb
