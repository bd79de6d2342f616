// Cost of one TweenManager::Update with many live tweens: half float, half Vec3, looping forever
// (so the set stays the same size), each writing through its setter. Reported per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/tween_manager.h"

namespace lb {
namespace {

void BM_UpdateLiveTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TweenManager tweens;
  std::vector<float> floats(static_cast<size_t>(count / 2), 0.0f);
  std::vector<Vec3> vectors(static_cast<size_t>(count - count / 2), Vec3(0.0f));
  for (size_t i = 0; i < floats.size(); ++i) {
    float* f = &floats[i];
    tweens.To<float>([f] { return *f; }, [f](float v) { *f = v; }, 1.0f, 0.5f + 0.001f * i)
        .SetLoops(-1, LoopType::kYoyo)
        .SetEase(Ease::kInOutSine);
  }
  for (size_t i = 0; i < vectors.size(); ++i) {
    Vec3* v = &vectors[i];
    tweens
        .To<Vec3>([v] { return *v; }, [v](Vec3 x) { *v = x; }, Vec3(1.0f, 2.0f, 3.0f),
                  0.7f + 0.001f * i)
        .SetLoops(-1, LoopType::kYoyo);
  }
  for (auto _ : state) {
    tweens.Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(floats.data());
    benchmark::DoNotOptimize(vectors.data());
  }
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_UpdateLiveTweens)->Arg(1000)->Arg(10000);

// A sequence of 20 steps per object, 100 objects: the game's composite animations.
void BM_UpdateSequences(benchmark::State& state) {
  TweenManager tweens;
  std::vector<float> values(100, 0.0f);
  for (float& value : values) {
    float* f = &value;
    SequenceHandle seq = tweens.CreateSequence();
    for (int step = 0; step < 20; ++step) {
      seq.Append(tweens.FromTo<float>([f](float v) { *f = v; }, 0.0f, 1.0f, 0.1f));
    }
    seq.SetLoops(-1, LoopType::kRestart);
  }
  for (auto _ : state) {
    tweens.Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
}
BENCHMARK(BM_UpdateSequences);

}  // namespace
}  // namespace lb
