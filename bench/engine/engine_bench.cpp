// The engine's per-frame costs: a frame with 1,000 updating objects, 1,000 live tweens bound to
// objects, and 1,000 waiting routines.
#include <benchmark/benchmark.h>

#include "engine/motion/object_tweens.h"
#include "engine/runtime/engine.h"

namespace lb {
namespace {

// Adds 90 degrees times the frame's delta, so 1.5 degrees for 1/60 s; each update both reads and
// writes the transform.
class Spinner : public Component {
 protected:
  void Update() override {
    Vec3 e = transform().localEulerAngles();
    e.y += 90.0f * Clock::Current().deltaTime();
    transform().SetLocalEulerAngles(e);
  }
};

// Loops without end, so the number of waiting routines does not shrink during the run. At 1/60 s a
// frame, a wait of 0.25 s spans about 15 frames, so in most frames a routine only waits.
Routine Waiter(int& resumed) {
  while (true) {
    co_await WaitForSeconds{0.25f};
    ++resumed;
  }
}

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i)
    engine.world().CreateObject("O")->AddComponent<Spinner>();
  // One frame runs before the timed loop, keeping first-frame work out of the figure.
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  state.SetLabel(std::to_string(state.range(0)) + " objects");
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithLiveTweens(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* o = engine.world().CreateObject("T");
    // A single one-second pass would be over after about 60 frames; looping keeps the tweens live
    // however many iterations are timed.
    TweenPosition(*o, {10, 0, 0}, 1.0f).SetLoops(-1, LoopType::kYoyo);
  }
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithLiveTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  Engine engine;
  int resumed = 0;
  Component* host = engine.world().CreateObject("Host")->AddComponent<Spinner>();
  for (int i = 0; i < state.range(0); ++i) host->StartRoutine(Waiter(resumed));
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  // Keeps the compiler from discarding the count as unused.
  benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lb
