// Render benchmarks: the showcase frame at 720 x 1280 with shadows on the GL renderer, 500 widgets
// through the 2D pass (CPU batching alone and a whole GL frame), and generating the procedural art.
// GL runs report all threads' CPU per frame next to wall time (steadier on a shared machine).
// GL runs use Mesa's llvmpipe with LP_NUM_THREADS=2 unless the environment says otherwise; pin the
// process to two cores (taskset -c 0,1) to match the target phone-class budget.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "bench/support/cpu_time.h"
#include "content/art/ball_textures.h"
#include "content/art/lane_textures.h"
#include "content/art/pin_textures.h"
#include "content/art/shape_meshes.h"
#include "content/art/showcase_scene.h"
#include "content/art/ui_textures.h"
#include "engine/render/batch_merge.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/quad_batch.h"
#include "engine/window/game_window.h"

namespace lb {
namespace {

using bench::CpuMilliseconds;

struct GlSetup {
  std::unique_ptr<window::GameWindow> window;
  std::unique_ptr<render::Renderer> renderer;
  std::unique_ptr<render::Font> regular, bold;
  std::unique_ptr<art::ShowcaseScene> scene;
  std::string error;

  // `render_scale` < 0 keeps the renderer's default.
  GlSetup(int width, int height, int msaa, float render_scale = -1.0f) {
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    render::GlRendererOptions gl;
    gl.msaa_samples = msaa;
    if (render_scale > 0.0f) gl.render_scale = render_scale;
    options.depth_buffer = render::WindowWantsDepth(gl);
    window = window::GameWindow::Open(options, &error);
    if (!window) return;
    renderer = render::CreateGlRenderer(gl, &error);
    if (!renderer) return;
    regular = render::Font::LoadGameFont(render::FontWeight::kRegular, &error);
    bold = render::Font::LoadGameFont(render::FontWeight::kBold, &error);
    if (regular && bold) scene = std::make_unique<art::ShowcaseScene>(*renderer, *regular, *bold);
  }
};

void BM_ShowcaseFrame(benchmark::State& state) {
  const int w = 720, h = 1280;
  // The second argument is the 3D view's render scale in percent (0: the renderer's default).
  const float scale = static_cast<float>(state.range(1)) / 100.0f;
  GlSetup gl(w, h, static_cast<int>(state.range(0)), scale > 0.0f ? scale : -1.0f);
  if (!gl.scene) {
    state.SkipWithError(gl.error.c_str());
    return;
  }
  state.counters["render_scale"] = render::GlRenderScale(*gl.renderer);
  float t = 0.0f;
  const double process_start = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
  for (auto _ : state) {
    gl.scene->Render(w, h, t);
    gl.window->Swap();
    glFinish();
    t += 1.0f / 60.0f;
  }
  const double frames = static_cast<double>(state.iterations());
  const render::FrameStats s = gl.renderer->LastFrameStats();
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  // All threads' CPU per frame: steadier than wall time on a shared machine.
  state.counters["all_threads_cpu_ms"] =
      (CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - process_start) / frames;
  state.counters["triangles"] = s.triangles;
  state.counters["draw_calls"] = s.draw_calls;
}
BENCHMARK(BM_ShowcaseFrame)
    ->Args({0, 0})
    ->Args({0, 100})
    ->Args({0, 70})
    ->Args({0, 65})
    ->Args({4, 0})
    ->ArgNames({"msaa", "scale_pct"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// 500 widgets, a quad and a short label each, in a grid of ten columns.
void AddWidgets500(const render::Font& font, render::QuadBatch& batch) {
  char text[32];
  for (int i = 0; i < 500; ++i) {
    render::Quad2D q;
    q.rect = render::Rect{static_cast<float>(i % 10) * 72.0f, static_cast<float>(i / 10) * 25.0f,
                          70.0f, 23.0f};
    q.texture = render::TextureHandle{1, 0};
    batch.AddQuad(q);
    std::snprintf(text, sizeof(text), "Item %d", i);
    batch.AddText(font, render::TextureHandle{2, 0}, render::TextureHandle{3, 0}, text,
                  Vec2(q.rect.x + 4, q.rect.y + 7), 12.0f, Vec4(1.0f), {});
  }
}

// The CPU side of 500 widgets (a quad and a short label each): what the 2D pass costs the game
// thread before the GPU sees anything.
void BM_Widgets500Batch(benchmark::State& state) {
  std::string error;
  const auto font = render::Font::LoadGameFont(render::FontWeight::kRegular, &error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  render::QuadBatch batch;
  for (auto _ : state) {
    batch.Clear();
    AddWidgets500(*font, batch);
    benchmark::DoNotOptimize(batch.Vertices().data());
  }
  state.counters["quads"] = static_cast<double>(batch.QuadCount());
  state.counters["runs"] = static_cast<double>(batch.Runs().size());
}
BENCHMARK(BM_Widgets500Batch)->Unit(benchmark::kMicrosecond);

// Regrouping those 500 widgets' quads into few draw calls.
void BM_Widgets500Merge(benchmark::State& state) {
  std::string error;
  const auto font = render::Font::LoadGameFont(render::FontWeight::kRegular, &error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  render::QuadBatch batch;
  AddWidgets500(*font, batch);
  render::BatchMerger merger;
  render::MergedBatch2D merged;
  for (auto _ : state) {
    merger.Merge(batch, merged);
    benchmark::DoNotOptimize(merged.vertices.data());
  }
  state.counters["runs_before"] = static_cast<double>(batch.Runs().size());
  state.counters["runs_after"] = static_cast<double>(merged.runs.size());
}
BENCHMARK(BM_Widgets500Merge)->Unit(benchmark::kMicrosecond);

// The same 500 widgets as a whole GL frame (no 3D), submitted and finished.
void BM_Widgets500GlFrame(benchmark::State& state) {
  const int w = 720, h = 1280;
  GlSetup gl(w, h, 0);
  if (!gl.scene) {
    state.SkipWithError(gl.error.c_str());
    return;
  }
  const render::Camera camera = gl.scene->CameraFor(w, h);
  double submit = 0.0, submit_cpu = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    gl.renderer->BeginFrame(camera, {}, {});
    gl.scene->DrawWidgets(w, h, 500);
    gl.renderer->EndFrame();
    submit_cpu += CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - cpu_start;
    submit +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    glFinish();
  }
  const double frames = static_cast<double>(state.iterations());
  // Wall time from BeginFrame to EndFrame's return, and the game thread's CPU in it (layout,
  // batching, regrouping, upload and the driver's vertex work; the rasteriser runs elsewhere).
  state.counters["submit_ms"] = submit / frames;
  state.counters["submit_cpu_ms"] = submit_cpu / frames;
  state.counters["quads"] = gl.renderer->LastFrameStats().quads_2d;
  state.counters["draw_calls"] = gl.renderer->LastFrameStats().draw_calls;
}
BENCHMARK(BM_Widgets500GlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Everything content/art makes at start: lane, every ball colourway, pin, UI art, meshes.
void BM_GenerateAllArt(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(art::MakeLaneBoardsTexture().pixels.data());
    for (int i = 0; i < static_cast<int>(art::BallColourways().size()); ++i)
      benchmark::DoNotOptimize(art::MakeBallCoverTexture(i).pixels.data());
    benchmark::DoNotOptimize(art::MakePinTexture().pixels.data());
    benchmark::DoNotOptimize(art::MakePanelTexture().texture.pixels.data());
    benchmark::DoNotOptimize(art::MakeButtonTexture().texture.pixels.data());
    benchmark::DoNotOptimize(art::MakeKnobTexture().pixels.data());
    benchmark::DoNotOptimize(art::MakeShadowBlobTexture().pixels.data());
    benchmark::DoNotOptimize(art::MakeCoinTexture().pixels.data());
    benchmark::DoNotOptimize(art::MakeLathe(art::ShowcasePinProfile(), 16).positions.data());
    benchmark::DoNotOptimize(art::MakeSphere(2.5f, 32, 16).positions.data());
    benchmark::DoNotOptimize(art::MakeBox({21, 1, 100}).positions.data());
  }
}
BENCHMARK(BM_GenerateAllArt)->Unit(benchmark::kMillisecond);

void BM_LoadFonts(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    benchmark::DoNotOptimize(render::Font::LoadGameFont(render::FontWeight::kRegular, &error));
    benchmark::DoNotOptimize(render::Font::LoadGameFont(render::FontWeight::kBold, &error));
  }
}
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lb
