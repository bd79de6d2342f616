// The runner's hooks for a run in a window: the window's events become engine input (a resize
// reaches the systems and the renderer), each frame is presented, and the 3D view's resolution
// follows the frames' work so the lane holds its frame rate (left at its start for a screenshot,
// so the same run gives the same picture). An input field taking the focus starts the window's
// text input. Without vsync, frames are paced to the display (engine/app/frame_pacing.h). It logs
// when the first frame of the game is on screen and, when it goes, how many frames it presented a
// second (the whole-program benchmarks read both). After start-up, and after each scene's first
// frames, it hands back the code pages only they ran (engine/core/memory_release.h), on a thread of
// its own.
//
// Rules: make it once the systems exist; it must outlive the run its hooks are given to, and the
// window must outlive the systems (the text input hook stays with the interface). The window's safe
// area (in the browser, the page's) reaches the interface at the start and after each resize.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "engine/app/app_systems.h"
#include "engine/app/runner.h"
#include "engine/core/background_queue.h"
#include "engine/platform/application_services.h"
#include "engine/render/dynamic_resolution.h"
#include "engine/render/renderer.h"
#include "engine/window/game_window.h"

namespace lb::app {

class WindowRun {
 public:
  WindowRun(window::GameWindow& window, AppSystems& systems, const ApplicationServices& services,
            bool adapt_resolution);
  ~WindowRun();
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  // Fills the windowed hooks: pump_events, present, poll_background, target_frame_rate (the pace
  // of engine/app/frame_pacing.h).
  void AddHooks(RunnerHooks& hooks);

 private:
  // Moves the window's events into the engine; false when the window asks to close.
  bool Pump();
  // The window's safe area, where it tells one, to the interface.
  void ApplySafeArea();
  void Present();
  // Hands back the code a new scene's first frames ran (engine/core/memory_release.h).
  void ReleaseCodeAfterNewScene();

  window::GameWindow& window_;
  AppSystems& systems_;
  const ApplicationServices& services_;
  render::DynamicResolution resolution_;
  bool adapt_resolution_;
  std::chrono::steady_clock::time_point frame_start_;
  std::chrono::steady_clock::time_point first_present_;
  long presented_ = 0;
  double mean_frame_ms_ = 0.0;  // a frame from its start until the swap returns, smoothed
  const Scene* scene_seen_ = nullptr;
  int frames_of_scene_ = 0;
  std::optional<bool> background_change_;
  // Its own thread, so the handing back never holds up a sound waiting on the shared queue.
  BackgroundQueue housekeeping_;
  std::vector<window::WindowEvent> events_;
};

}  // namespace lb::app
