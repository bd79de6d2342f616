// Cost of the game's sounds: synthesising the whole catalogue (paid once per sound, when it is
// first played through a device and the disk cache does not have it), and one play of a one-shot
// through the sound manager (a child object with an AudioSource, then its clean-up when it ends).
#include <benchmark/benchmark.h>

#include <memory>

#include "content/sounds/sound_assets.h"
#include "content/sounds/sound_catalogue.h"
#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_engine_system.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime/engine.h"
#include "engine/settings/settings_store.h"
#include "game/audio/sound_manager.h"

namespace {

void BM_BuildSoundCatalogue(benchmark::State& state) {
  std::size_t frames = 0;
  for (auto _ : state) {
    const std::vector<lb::SoundEntry> catalogue = lb::BuildSoundCatalogue();
    frames = 0;
    for (const lb::SoundEntry& e : catalogue) {
      benchmark::DoNotOptimize(e.clip->samples().data());
      frames += e.clip->frame_count();
    }
  }
  state.counters["sample_frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_BuildSoundCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame in which `plays` one-shots start and as many ended ones are cleaned up.
void BM_PlayOneShotsPerFrame(benchmark::State& state) {
  lb::Engine engine;
  auto audio = lb::AudioSystem::CreateHeadless();
  lb::AudioSystem::SetCurrent(audio.get());
  lb::AudioEngineSystem audio_engine;
  engine.AddSystem(&audio_engine);
  auto store = lb::SettingsStore::OpenInMemory();
  lb::SettingsStore::SetCurrent(store.get());
  lb::AssetLoader loader;  // with nothing registered: the catalogue is the component's entry
  // A 0.1 s click: six frames, so the lists hold about six frames' plays.
  auto click = std::make_shared<const lb::AudioClip>("Click", lb::kAudioSampleRate, 1,
                                                     std::vector<float>(4800, 0.25f));
  auto* manager = engine.world()
                      .CreateObject("SoundManager")
                      ->AddComponent<lb::audio::SoundManager>(
                          std::vector<lb::audio::SoundManager::SoundInfo>{{"Click", click}});
  const auto plays = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < plays; ++i) manager->Play("Click");
    engine.RunFrame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * plays);
  lb::SettingsStore::SetCurrent(nullptr);
  engine.RemoveSystem(&audio_engine);
}
BENCHMARK(BM_PlayOneShotsPerFrame)->Arg(1)->Arg(8)->Arg(32);

}  // namespace
