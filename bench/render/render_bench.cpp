// Render benchmarks: the showcase frame at 720 x 1280 with shadows on the GL renderer, 500 widgets
// through the 2D pass (CPU batching alone and a whole GL frame), and generating the procedural art.
// GL runs use Mesa's llvmpipe with LP_NUM_THREADS=2 unless the environment says otherwise; pin the
// process to two cores (taskset -c 0,1) to match the target phone-class budget.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>

#include "content/art/ball_textures.h"
#include "content/art/lane_textures.h"
#include "content/art/pin_textures.h"
#include "content/art/shape_meshes.h"
#include "content/art/showcase_scene.h"
#include "content/art/ui_textures.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/quad_batch.h"
#include "engine/window/game_window.h"

namespace lb {
namespace {

struct GlSetup {
  std::unique_ptr<window::GameWindow> window;
  std::unique_ptr<render::Renderer> renderer;
  std::unique_ptr<render::Font> regular, bold;
  std::unique_ptr<art::ShowcaseScene> scene;
  std::string error;

  GlSetup(int width, int height, int msaa) {
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    window = window::GameWindow::Open(options, &error);
    if (!window) return;
    render::GlRendererOptions gl;
    gl.msaa_samples = msaa;
    renderer = render::CreateGlRenderer(gl, &error);
    if (!renderer) return;
    regular = render::Font::LoadGameFont(render::FontWeight::kRegular, &error);
    bold = render::Font::LoadGameFont(render::FontWeight::kBold, &error);
    if (regular && bold) scene = std::make_unique<art::ShowcaseScene>(*renderer, *regular, *bold);
  }
};

void BM_ShowcaseFrame(benchmark::State& state) {
  const int w = 720, h = 1280;
  GlSetup gl(w, h, static_cast<int>(state.range(0)));
  if (!gl.scene) {
    state.SkipWithError(gl.error.c_str());
    return;
  }
  float t = 0.0f;
  for (auto _ : state) {
    gl.scene->Render(w, h, t);
    gl.window->Swap();
    glFinish();
    t += 1.0f / 60.0f;
  }
  const render::FrameStats s = gl.renderer->LastFrameStats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = s.triangles;
  state.counters["draw_calls"] = s.draw_calls;
}
BENCHMARK(BM_ShowcaseFrame)
    ->Arg(0)
    ->Arg(4)
    ->ArgName("msaa")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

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
  char text[32];
  for (auto _ : state) {
    batch.Clear();
    for (int i = 0; i < 500; ++i) {
      render::Quad2D q;
      q.rect = render::Rect{static_cast<float>(i % 10) * 72.0f, static_cast<float>(i / 10) * 25.0f,
                            70.0f, 23.0f};
      q.texture = render::TextureHandle{1, 0};
      batch.AddQuad(q);
      std::snprintf(text, sizeof(text), "Item %d", i);
      batch.AddText(*font, render::TextureHandle{2, 0}, text, Vec2(q.rect.x + 4, q.rect.y + 7),
                    12.0f, Vec4(1.0f), {});
    }
    benchmark::DoNotOptimize(batch.Vertices().data());
  }
  state.counters["quads"] = static_cast<double>(batch.QuadCount());
  state.counters["runs"] = static_cast<double>(batch.Runs().size());
}
BENCHMARK(BM_Widgets500Batch)->Unit(benchmark::kMicrosecond);

// The same 500 widgets as a whole GL frame (no 3D), submitted and finished.
void BM_Widgets500GlFrame(benchmark::State& state) {
  const int w = 720, h = 1280;
  GlSetup gl(w, h, 0);
  if (!gl.scene) {
    state.SkipWithError(gl.error.c_str());
    return;
  }
  const render::Camera camera = gl.scene->CameraFor(w, h);
  double cpu_submit = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    gl.renderer->BeginFrame(camera, {}, {});
    gl.scene->DrawWidgets(w, h, 500);
    gl.renderer->EndFrame();
    cpu_submit +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    glFinish();
  }
  state.counters["submit_ms"] = cpu_submit / static_cast<double>(state.iterations());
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
