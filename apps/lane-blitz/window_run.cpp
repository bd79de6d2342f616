#include "apps/lane-blitz/window_run.h"

#include <cstdio>
#include <string>

#include "engine/app/frame_pacing.h"
#include "engine/core/log.h"
#include "engine/core/memory_release.h"
#include "engine/core/process_clock.h"
#include "engine/render/gl_renderer.h"
#include "engine/ui/screen.h"

namespace lb::app {

WindowRun::WindowRun(window::GameWindow& window, AppSystems& systems,
                     const ApplicationServices& services, bool adapt_resolution)
    : window_(window),
      systems_(systems),
      services_(services),
      resolution_({.start_scale = render::GlRenderScale(systems.renderer())}),
      adapt_resolution_(adapt_resolution) {
  // The window, not this object: the interface may end an edit while the world is torn down.
  systems_.ui().SetTextInputHook([&window](bool on) {
    if (on) {
      window.StartTextInput();
    } else {
      window.StopTextInput();
    }
  });
  ApplySafeArea();
}

void WindowRun::ApplySafeArea() {
  // A new screen size resets the safe area to the whole screen; the window may know better.
  if (const std::optional<render::Rect> safe = window_.SafeArea()) ui::Screen::SetSafeArea(*safe);
}

WindowRun::~WindowRun() {
  if (presented_ < 2) return;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - first_present_).count();
  char line[128];
  std::snprintf(line, sizeof line, "frames presented: %ld in %.1f s (%.1f a second)", presented_,
                seconds, static_cast<double>(presented_ - 1) / seconds);
  log::Info(line);
}

void WindowRun::AddHooks(RunnerHooks& hooks) {
  hooks.pump_events = [this] {
    frame_start_ = std::chrono::steady_clock::now();
    return Pump();
  };
  hooks.present = [this] { Present(); };
  hooks.poll_background = [this] {
    const std::optional<bool> change = background_change_;
    background_change_.reset();
    return change;
  };
  hooks.target_frame_rate = [this] {
    const int refresh = window_.RefreshRate();
    return PacedFrameRate(PresentingWaitsForDisplay(window_.HasVsync(), mean_frame_ms_, refresh),
                          refresh, services_.TargetFrameRate());
  };
}

bool WindowRun::Pump() {
  InputSystem& input = systems_.input();
  events_.clear();
  window_.PollEvents(events_);
  for (const window::WindowEvent& e : events_) {
    switch (e.type) {
      case window::WindowEventType::kPointerDown:
        input.Push({InputEventKind::kPointerDown, e.position, {}});
        break;
      case window::WindowEventType::kPointerMove:
        input.Push({InputEventKind::kPointerMove, e.position, {}});
        break;
      case window::WindowEventType::kPointerUp:
        input.Push({InputEventKind::kPointerUp, e.position, {}});
        break;
      case window::WindowEventType::kBack:
        input.Push({InputEventKind::kBack, {}, {}});
        break;
      case window::WindowEventType::kTextInput:
        input.Push({InputEventKind::kText, {}, e.text});
        break;
      case window::WindowEventType::kBackspace:
        input.Push({InputEventKind::kBackspace, {}, {}});
        break;
      case window::WindowEventType::kReturn:
        input.Push({InputEventKind::kReturn, {}, {}});
        break;
      case window::WindowEventType::kBackground:
        background_change_ = true;
        break;
      case window::WindowEventType::kForeground:
        background_change_ = false;
        break;
      case window::WindowEventType::kResize:
        systems_.SetScreenSize(e.width, e.height);
        render::SetGlOutputSize(systems_.renderer(), e.width, e.height);
        ApplySafeArea();
        break;
      case window::WindowEventType::kQuit:
        return false;
    }
  }
  return true;
}

void WindowRun::Present() {
  if (adapt_resolution_) {
    render::Renderer& renderer = systems_.renderer();
    render::FinishGlFrame(renderer);  // the frame's work, without the wait for vsync
    const double work_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame_start_)
            .count();
    if (resolution_.AddFrame(work_ms)) {
      render::SetGlRenderScale(renderer, resolution_.scale());
      log::Info("render scale " + std::to_string(resolution_.scale()) + " (a frame's work " +
                std::to_string(work_ms) + " ms)");
    }
  }
  window_.Swap();
  const double frame_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame_start_)
          .count();
  mean_frame_ms_ =
      mean_frame_ms_ <= 0.0 ? frame_ms : mean_frame_ms_ + (frame_ms - mean_frame_ms_) * 0.1;
  ReleaseCodeAfterNewScene();
  if (presented_++ == 0) {
    // Start-up is over: what it freed, and the code only it ran, go back to the system. This
    // comes before the first scene's own hand-back (its 30th frame): its pictures and sounds are
    // still being made, and the peak would otherwise hold the compiler's code too (137 MiB, not
    // 127).
    ReleaseFreedMemory();
    housekeeping_.Add(ReleaseMappedCode);
    first_present_ = std::chrono::steady_clock::now();
    char when[96];
    std::snprintf(when, sizeof when,
                  "first scene frame on screen %.0f ms after the process started",
                  MillisecondsSinceProcessStart());
    log::Info(when);
  }
}

void WindowRun::ReleaseCodeAfterNewScene() {
  // A scene's first frames compile the driver's shaders for what it draws and paint its pictures;
  // once they are over, the code that did it is not run again until the next scene.
  constexpr int kFramesOfNewScene = 30;
  const Scene* scene = systems_.world().ActiveScene();
  if (scene != scene_seen_) {
    scene_seen_ = scene;
    frames_of_scene_ = 0;
  }
  // Reading the process's memory map takes the system several milliseconds: off the game's thread.
  if (++frames_of_scene_ == kFramesOfNewScene) housekeeping_.Add(ReleaseMappedCode);
}

}  // namespace lb::app
