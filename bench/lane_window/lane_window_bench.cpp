// The game drawn in a real GL window: the whole game composed as the windowed program does (GL
// renderer with its default options, the render system, the interface with the real fonts,
// physics, input, headless audio), the practice or match scene played by the autoplay bot, or the
// home screen left standing, one frame every fixed 1/60 s step. A frame is: window events polled,
// Engine::RunFrame, window swap, glFinish (so the software rasteriser's work lands in the frame
// that asked for it). With `--scale dynamic` the 3D view's resolution follows each frame's work as
// the program's does (the same DynamicResolution, fed the frame's time up to its pixels being
// done); otherwise it stays at --scale (default: the renderer's own).
//
// The window is hidden, 720 x 1280 by default, on SDL's offscreen video driver unless
// SDL_VIDEODRIVER says otherwise, without vsync; Mesa's llvmpipe gets LP_NUM_THREADS=2 unless the
// environment sets it. The target is the phone-class budget: pin the process to two cores,
//   taskset -c 0,1 lane_window_bench --scene match --scale dynamic
// The first frames (--warmup, default 10: the scene load and the first use of each shader) are not
// measured; then --frames (default 1200 = 20 game seconds: the 5 s opening camera flight, aiming
// and a throw with the pin impact) are. Prints mean frame ms and fps, p50/p90/p99/max, the frames
// over 16.7 ms, all threads' CPU ms a frame (CLOCK_PROCESS_CPUTIME_ID) and the game thread's own,
// the render scale (with a dynamic scale: its mean, lowest and highest over the measured frames),
// and the draw calls and triangles of the last frame. Options: see --help. Everything is seeded,
// so the same options give the same frames.
//
// The measured frames run inside RunSteadyFrames, so a profile of just them is
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no
//     --toggle-collect='*RunSteadyFrames*' lane_window_bench --frames 60
// as one command line. With LP_NUM_THREADS=0 llvmpipe rasterises on this thread and is counted
// too; its JIT-compiled shaders show as unknown addresses.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/lane_window/bench_options.h"
#include "bench/lane_window/frame_samples.h"
#include "bench/support/cpu_time.h"
#include "bench/support/game_rig.h"
#include "content/lane_scene/lane_scene.h"
#include "content/menus/menu_scenes.h"
#include "engine/render/dynamic_resolution.h"
#include "engine/render/font.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/png_file.h"
#include "engine/time/local_date_time.h"
#include "engine/ui/ui_fonts.h"
#include "engine/window/game_window.h"

namespace lb {
namespace {

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr uint64_t kGameSeed = 7;
constexpr uint64_t kBotSeed = 107;
constexpr float kBotSkill = 0.7f;

using bench::CpuMilliseconds;

// The window, its GL renderer and the fonts: what must exist before the game is put together.
struct GlWindow {
  std::unique_ptr<window::GameWindow> window;
  std::unique_ptr<render::Renderer> renderer;
  std::unique_ptr<render::Font> regular;
  std::unique_ptr<render::Font> bold;

  // False with `error` set when the window, the GL context or the renderer cannot be made.
  bool Open(const bench::LaneWindowOptions& options, std::string* error) {
    window::WindowOptions window_options;
    window_options.width = options.width;
    window_options.height = options.height;
    window_options.resizable = false;
    window_options.hidden = true;
    window_options.vsync = false;
    render::GlRendererOptions gl_options;
    if (options.render_scale) gl_options.render_scale = *options.render_scale;
    window_options.depth_buffer = render::WindowWantsDepth(gl_options);
    window = window::GameWindow::Open(window_options, error);
    if (!window) return false;
    renderer = render::CreateGlRenderer(gl_options, error);
    if (!renderer) return false;
    const window::DrawableSize size = window->Size();
    render::SetGlOutputSize(*renderer, size.width, size.height);
    regular = render::Font::RequireGameFont(render::FontWeight::kRegular);
    bold = render::Font::RequireGameFont(render::FontWeight::kBold);
    ui::UiFonts::Set(regular.get(), bold.get());
    return true;
  }
};

// The 3D view's scale, fixed or following the frames' work as the program's window does.
class FrameScale {
 public:
  FrameScale(render::Renderer& renderer, bool dynamic)
      : renderer_(renderer),
        dynamic_(dynamic),
        resolution_({.start_scale = render::GlRenderScale(renderer)}) {}

  // Called once the frame's work is handed to GL, `start` being when the frame began: with a
  // dynamic scale, waits for its pixels and lets the scale follow the time.
  void FrameDone(std::chrono::steady_clock::time_point start) {
    if (!dynamic_) return;
    render::FinishGlFrame(renderer_);
    const double work_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (resolution_.AddFrame(work_ms)) render::SetGlRenderScale(renderer_, resolution_.scale());
  }

 private:
  render::Renderer& renderer_;
  bool dynamic_;
  render::DynamicResolution resolution_;
};

// One whole frame: events, the game's frame, the swap, and the rasteriser finished.
void RunOneFrame(bench::GameRig& game, window::GameWindow& window, FrameScale& scale,
                 std::vector<window::WindowEvent>& events) {
  const auto start = std::chrono::steady_clock::now();
  events.clear();
  window.PollEvents(events);  // nothing arrives offscreen, but a real frame pays for the poll
  game.engine().RunFrame(kFrameStep);
  scale.FrameDone(start);
  window.Swap();
  glFinish();
}

struct SteadyRun {
  std::vector<double> frame_ms;
  std::vector<float> scales;  // the render scale each frame was drawn at
  double process_cpu_ms = 0.0;
  double thread_cpu_ms = 0.0;
  double wall_ms = 0.0;
};

// The measured frames (the span a profiler toggles on).
[[gnu::noinline]] SteadyRun RunSteadyFrames(bench::GameRig& game, window::GameWindow& window,
                                            render::Renderer& renderer, FrameScale& scale,
                                            int count) {
  SteadyRun run;
  run.frame_ms.reserve(static_cast<size_t>(count));
  run.scales.reserve(static_cast<size_t>(count));
  std::vector<window::WindowEvent> events;
  const double process_start = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
  const double thread_start = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  for (int i = 0; i < count && !game.engine().QuitRequested(); ++i) {
    run.scales.push_back(render::GlRenderScale(renderer));
    RunOneFrame(game, window, scale, events);
    const auto now = std::chrono::steady_clock::now();
    run.frame_ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  run.wall_ms = std::chrono::duration<double, std::milli>(last - start).count();
  run.process_cpu_ms = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - process_start;
  run.thread_cpu_ms = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - thread_start;
  return run;
}

void PrintTimeline(const std::vector<double>& frame_ms, double first_second) {
  const size_t per_second = static_cast<size_t>(1.0f / kFrameStep + 0.5f);
  for (size_t begin = 0; begin < frame_ms.size(); begin += per_second) {
    const size_t end = std::min(frame_ms.size(), begin + per_second);
    double sum = 0.0;
    double slowest = 0.0;
    for (size_t i = begin; i < end; ++i) {
      sum += frame_ms[i];
      slowest = std::max(slowest, frame_ms[i]);
    }
    std::printf("  game s %5.1f: mean %6.2f ms, max %6.2f ms\n",
                first_second + static_cast<double>(begin) * kFrameStep,
                sum / static_cast<double>(end - begin), slowest);
  }
}

int Run(const bench::LaneWindowOptions& options) {
  setenv("LP_NUM_THREADS", "2", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  GlWindow gl;
  if (!gl.Open(options, &error)) {
    std::fprintf(stderr, "lane_window_bench: cannot draw in a window: %s\n", error.c_str());
    return 1;
  }
  const window::DrawableSize size = gl.window->Size();
  const char* scene = options.scene == "match"  ? content::kMatchScene
                      : options.scene == "home" ? content::kHomeScene
                                                : content::kPracticeScene;
  // A fixed "now", so nothing date-driven differs from run to run.
  bench::GameRig game(*gl.renderer, {.seed = kGameSeed,
                                     .width = size.width,
                                     .height = size.height,
                                     .headless = false,
                                     .start_time = LocalDateTime::FromParts(2026, 6, 1, 12)});
  if (options.scene == "home") {
    game.engine().world().LoadScene(scene);  // left standing: nobody presses a button
  } else {
    game.StartAutoplay(scene, kBotSkill, kBotSeed);
  }

  FrameScale frame_scale(*gl.renderer, options.dynamic_scale);
  std::vector<window::WindowEvent> events;
  const auto warmup_start = std::chrono::steady_clock::now();
  for (int i = 0; i < options.warmup_frames; ++i)
    RunOneFrame(game, *gl.window, frame_scale, events);
  const double warmup_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - warmup_start)
          .count();
  const double first_second = static_cast<double>(options.warmup_frames) * kFrameStep;

  const SteadyRun run =
      RunSteadyFrames(game, *gl.window, *gl.renderer, frame_scale, options.frames);
  const bench::FrameSummary summary = bench::SummariseFrames(run.frame_ms);
  const render::FrameStats stats = gl.renderer->LastFrameStats();
  const double frames = static_cast<double>(std::max<size_t>(summary.count, 1));

  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("%s\n", render::GlDescription(*gl.renderer).c_str());
  std::printf("scene %s (%s), %d x %d, video driver %s, LP_NUM_THREADS=%s, render scale %.2f%s\n",
              options.scene.c_str(), scene, size.width, size.height,
              gl.window->VideoDriver().c_str(), threads != nullptr ? threads : "(unset)",
              static_cast<double>(render::GlRenderScale(*gl.renderer)),
              options.dynamic_scale ? " (dynamic)" : "");
  if (options.dynamic_scale && !run.scales.empty()) {
    double sum = 0.0;
    for (const float s : run.scales) sum += static_cast<double>(s);
    const auto [lowest, highest] = std::minmax_element(run.scales.begin(), run.scales.end());
    std::printf("dynamic scale over the measured frames: mean %.3f, lowest %.2f, highest %.2f\n",
                sum / static_cast<double>(run.scales.size()), static_cast<double>(*lowest),
                static_cast<double>(*highest));
  }
  std::printf("warmup: %d frames in %.1f ms\n", options.warmup_frames, warmup_ms);
  std::printf("measured: %zu frames (game s %.2f to %.2f)%s\n", summary.count, first_second,
              first_second + static_cast<double>(summary.count) * kFrameStep,
              game.engine().QuitRequested() ? ", stopped early: the game asked to quit" : "");
  std::printf("frame: mean %.2f ms (%.1f fps), p50 %.2f, p90 %.2f, p99 %.2f, max %.2f ms\n",
              summary.mean_ms, summary.mean_ms > 0.0 ? 1000.0 / summary.mean_ms : 0.0,
              summary.p50_ms, summary.p90_ms, summary.p99_ms, summary.max_ms);
  std::printf("frames over 16.7 ms: %zu of %zu\n", summary.over_budget, summary.count);
  std::printf("CPU a frame: %.2f ms all threads, %.2f ms the game thread (wall %.2f ms)\n",
              run.process_cpu_ms / frames, run.thread_cpu_ms / frames, run.wall_ms / frames);
  std::printf(
      "last frame: %d draw calls, %d triangles, %d meshes, %d shadow casters, %d 2D quads, "
      "%d texts\n",
      stats.draw_calls, stats.triangles, stats.meshes, stats.shadow_casters, stats.quads_2d,
      stats.texts_2d);
  if (options.timeline) PrintTimeline(run.frame_ms, first_second);

  if (!options.screenshot_path.empty()) {
    if (!render::WritePng(gl.renderer->ReadPixels(), options.screenshot_path, &error)) {
      std::fprintf(stderr, "lane_window_bench: cannot save the screenshot: %s\n", error.c_str());
      return 1;
    }
    std::printf("screenshot: %s\n", options.screenshot_path.c_str());
  }
  return 0;
}

}  // namespace
}  // namespace lb

int main(int argc, char** argv) {
  const lb::bench::LaneWindowOptionsResult parsed =
      lb::bench::ParseLaneWindowOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::fprintf(stderr, "lane_window_bench: %s\n%s", parsed.error.c_str(),
                 lb::bench::LaneWindowUsage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(lb::bench::LaneWindowUsage().c_str(), stdout);
    return 0;
  }
  return lb::Run(parsed.options);
}
