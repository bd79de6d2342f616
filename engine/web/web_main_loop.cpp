#include "engine/web/web_main_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace lb::web {
namespace {

// A slice of a call back spent running headless frames before the page gets its thread back.
constexpr double kFastSliceMs = 20.0;
// While hidden the browser allows timers about once a second at most; asking for less changes
// nothing, asking for more keeps the catch-up prompt when it does allow them.
constexpr int kHiddenTimerMs = 250;

struct Loop {
  std::function<bool()> frame;
  std::function<void()> ended;
  LoopPace pace = LoopPace::kDisplay;
  bool running = false;
};

Loop& TheLoop() {
  static Loop loop;
  return loop;
}

void Stop() {
  Loop& loop = TheLoop();
  loop.running = false;
  emscripten_cancel_main_loop();
  std::function<void()> ended = std::move(loop.ended);
  loop.frame = nullptr;
  if (ended) ended();
}

void Tick() {
  Loop& loop = TheLoop();
  if (!loop.running) return;
  if (loop.pace == LoopPace::kDisplay) {
    if (!loop.frame()) Stop();
    return;
  }
  const double start = emscripten_get_now();
  do {
    if (!loop.frame()) {
      Stop();
      return;
    }
  } while (emscripten_get_now() - start < kFastSliceMs);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (!TheLoop().running || TheLoop().pace != LoopPace::kDisplay) return EM_FALSE;
  if (event->hidden) {
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kHiddenTimerMs);
  } else {
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  }
  return EM_FALSE;
}

// clang-format off
// Calls lb_web_start_loop once the page has shown what is drawn so far: after the next display
// refresh's paint, not in it.
EM_JS(void, lb_start_after_paint, (), {
  requestAnimationFrame(() => setTimeout(() => _lb_web_start_loop(), 0));
});
// clang-format on

}  // namespace

void RunMainLoop(std::function<bool()> frame, std::function<void()> ended, LoopPace pace) {
  Loop& loop = TheLoop();
  loop.frame = std::move(frame);
  loop.ended = std::move(ended);
  loop.pace = pace;
  loop.running = true;
  lb_start_after_paint();
}

}  // namespace lb::web

extern "C" EMSCRIPTEN_KEEPALIVE void lb_web_start_loop() {
  using namespace lb::web;
  const LoopPace pace = TheLoop().pace;
  emscripten_set_main_loop(Tick, 0, /*simulate_infinite_loop=*/0);
  if (pace == LoopPace::kAsFastAsPossible) {
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  } else {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    EmscriptenVisibilityChangeEvent now{};
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.hidden)
      OnVisibilityChange(0, &now, nullptr);  // a page opened in a hidden tab
  }
}
