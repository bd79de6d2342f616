// Time from process start to the first frame presented, started as the game starts: the fonts load
// and the procedural art is painted on threads of their own while this thread opens the window and
// the GL context and makes the renderer; then the art is uploaded and one showcase frame is drawn
// and swapped to the window. Prints the milliseconds measured from the kernel's process start time
// and from main(), and where this thread's time went (the waits are what the loading threads had
// left when it got to them). `first_frame_bench N` then draws N more
// frames and prints their mean time; `first_frame_bench N S` draws them with the 3D view at render
// scale S (0 or none: the renderer's default); `first_frame_bench N S shot.png` also saves the last
// frame. The N frames run inside DrawSteadyFrames, so a profile of steady frames alone is `valgrind
// --tool=callgrind --toggle-collect='*DrawSteadyFrames*'` (with LP_NUM_THREADS=0 the rasteriser
// runs on this thread and is counted too).
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>

#include "content/art/showcase_scene.h"
#include "engine/core/process_clock.h"
#include "engine/render/game_font_loading.h"
#include "engine/render/gl_renderer.h"
#include "engine/window/game_window.h"

namespace {

// Milliseconds since the last call (the first call: since `start`), for the phase breakdown.
class PhaseClock {
 public:
  explicit PhaseClock(std::chrono::steady_clock::time_point start) : last_(start) {}
  void Mark(const char* phase) {
    const auto now = std::chrono::steady_clock::now();
    std::snprintf(text_ + used_, sizeof(text_) - used_, "%s%s %.1f", used_ ? ", " : "", phase,
                  std::chrono::duration<double, std::milli>(now - last_).count());
    used_ = std::strlen(text_);
    last_ = now;
  }
  const char* Text() const { return text_; }

 private:
  std::chrono::steady_clock::time_point last_;
  char text_[512] = {};
  size_t used_ = 0;
};

// Draws `count` showcase frames, each swapped and finished; returns the mean milliseconds a frame.
[[gnu::noinline]] double DrawSteadyFrames(lb::art::ShowcaseScene& scene,
                                          lb::window::GameWindow& window, int count) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    scene.Render(720, 1280, static_cast<float>(i) / 60.0f);
    window.Swap();
    glFinish();
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return ms / count;
}

}  // namespace

int main(int argc, char** argv) {
  const auto main_start = std::chrono::steady_clock::now();
  PhaseClock phases(main_start);
  setenv("LP_NUM_THREADS", "2", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  lb::render::GameFontLoading fonts;
  std::future<lb::art::ShowcaseArt> art =
      std::async(std::launch::async, [] { return lb::art::ShowcaseArt::Make(); });
  std::string error;
  lb::window::WindowOptions options;
  options.width = 720;
  options.height = 1280;
  options.vsync = false;
  lb::render::GlRendererOptions renderer_options;
  if (argc > 2 && std::atof(argv[2]) > 0.0)  // 0: the renderer's default
    renderer_options.render_scale = static_cast<float>(std::atof(argv[2]));
  options.depth_buffer = lb::render::WindowWantsDepth(renderer_options);
  auto window = lb::window::GameWindow::Open(options, &error);
  if (!window) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    return 1;
  }
  phases.Mark("window");
  auto renderer = lb::render::CreateGlRenderer(renderer_options, &error);
  if (!renderer) {
    std::fprintf(stderr, "no renderer: %s\n", error.c_str());
    return 1;
  }
  phases.Mark("renderer");
  auto regular = fonts.Require(lb::render::FontWeight::kRegular);
  auto bold = fonts.Require(lb::render::FontWeight::kBold);
  phases.Mark("waiting for fonts");
  const lb::art::ShowcaseArt painted = art.get();
  phases.Mark("waiting for art");
  lb::art::ShowcaseScene scene(*renderer, *regular, *bold, painted);
  phases.Mark("upload");
  scene.Render(720, 1280);
  window->Swap();
  glFinish();
  phases.Mark("frame");
  const double from_main =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - main_start)
          .count();
  std::printf("first frame presented: %.1f ms after process start, %.1f ms after main()\n",
              lb::MillisecondsSinceProcessStart(), from_main);
  std::printf("phases (ms): %s\n", phases.Text());
  const int more = argc > 1 ? std::max(0, std::atoi(argv[1])) : 0;
  if (more > 0) {
    const double ms = DrawSteadyFrames(scene, *window, more);
    std::printf("%d more frames at render scale %.2f: %.2f ms each\n", more,
                lb::render::GlRenderScale(*renderer), ms);
  }
  if (argc > 3 && !renderer->SavePng(argv[3])) return 1;
  return 0;
}
