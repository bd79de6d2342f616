// CPU cost of one interface frame: laying out and drawing 500 widgets (half images, half short
// labels, in rows of layout groups under a few panels) into the null renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/font.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"

namespace lb::ui {
namespace {

struct Scene500 {
  Scene500() {
    // Members are initialised before this body runs, so the font is already loaded. One font fills
    // both slots, and these raw pointers are good only while the scene object lives.
    UiFonts::Set(font.get(), font.get());
    Canvas& canvas = CreateCanvas(engine.world(), "Canvas");
    for (int p = 0; p < 5; ++p) {
      Image& panel = CreateImage(engine.world(), "Panel" + std::to_string(p), &canvas.gameObject(),
                                 {1000, 360}, {0.1f, 0.1f, 0.3f, 1});
      // Centres run from 760 down to -760 in steps of 380, which leaves 20 units between panels
      // 360 tall.
      RectOf(panel.gameObject()).SetAnchoredPosition({0, 760.0f - 380.0f * static_cast<float>(p)});
      for (int r = 0; r < 10; ++r) {
        RectTransform& row = CreateRect(engine.world(), "Row", &panel.gameObject(), {980, 30});
        // Ten rows of 30 with gaps of 4 are centred on the panel: 153 for the first, 153 - 34 * 9
        // = -153 for the last.
        row.SetAnchoredPosition({0, 153.0f - 34.0f * static_cast<float>(r)});
        auto* h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(4);
        for (int i = 0; i < 10; ++i) {
          if (i % 2 == 0) {
            CreateImage(engine.world(), "Icon", &row.gameObject(), {90, 28});
          } else {
            CreateText(engine.world(), "Label", &row.gameObject(), {90, 28},
                       std::to_string(100 * i + r), 24);
          }
        }
      }
    }
    // 5 panels + 250 images + 250 labels: 505 widgets that draw, plus 50 rows that lay out.
    ui.SetRenderer(&renderer);
    // One frame before any timing, so the raycast benchmark, which calls no Frame of its own,
    // queries widgets that have been laid out.
    Frame();
  }
  void Frame() {
    renderer.BeginFrame(camera, light, environment);
    ui.Layout();
    ui.Draw(renderer);
    renderer.EndFrame();
  }

  // Declared first, so it is destroyed last, after the engine that owns the labels.
  std::unique_ptr<render::Font> font = render::Font::RequireGameFont(render::FontWeight::kRegular);
  Engine engine;
  UiSystem ui;
  render::NullRenderer renderer;
  render::Camera camera{};
  render::DirectionalLight light{};
  render::Environment environment{};
};

void BM_LayoutAndDraw500Widgets(benchmark::State& state) {
  Scene500 scene;
  for (auto _ : state) scene.Frame();
  // Read after the loop, these are the last frame's counts, not totals over the iterations.
  state.counters["quads"] = scene.renderer.LastFrameStats().quads_2d;
  state.counters["texts"] = scene.renderer.LastFrameStats().texts_2d;
}
BENCHMARK(BM_LayoutAndDraw500Widgets)->Unit(benchmark::kMicrosecond);

void BM_RaycastOver500Widgets(benchmark::State& state) {
  Scene500 scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui.Raycast({540, 200}));
}
BENCHMARK(BM_RaycastOver500Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lb::ui
