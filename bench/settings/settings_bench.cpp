// Throughput of the settings store: write-through sets on a real file in a temporary directory,
// and gets, which are served from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/settings/settings_store.h"

namespace {

class BenchDir {
 public:
  BenchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lb-settings-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The game's own keys, so the map holds a realistic number of entries.
std::vector<std::string> Keys() {
  return {"Cash",          "PlayerName",       "PlayerSpriteIndex", "CurrentTheme",
          "CurrentBall",   "CurrentPin",       "IsTutorialPlayed",  "UserGiveRating",
          "PurchaseTheme", "PurchaseBall",     "PurchasePin",       "SplashInterstitialShowCount",
          "IsMusicOn",     "IsSoundEffectsOn", "IsVibrationOn"};
}

void BM_SetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = lb::SettingsStore::Open(dir.path());
  if (!store->IsPersistent()) state.SkipWithError("no settings file");
  const std::vector<std::string> keys = Keys();
  int32_t value = 0;
  for (auto _ : state) {
    store->SetInt(keys[static_cast<size_t>(value) % keys.size()], value);
    ++value;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_SetString(benchmark::State& state) {
  BenchDir dir;
  auto store = lb::SettingsStore::Open(dir.path());
  if (!store->IsPersistent()) state.SkipWithError("no settings file");
  // A new value every time: SQLite skips the write of a row that did not change.
  std::string text = "[0,1,2,3,4,5,6,7,8,9,10,11,000000]";
  int i = 0;
  for (auto _ : state) {
    const int n = i++;
    text[text.size() - 2] = static_cast<char>('0' + n % 10);
    text[text.size() - 3] = static_cast<char>('0' + n / 10 % 10);
    store->SetString(n % 2 == 0 ? "PurchaseTheme" : "PlayerName", text);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = lb::SettingsStore::Open(dir.path());
  const std::vector<std::string> keys = Keys();
  for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int32_t>(i));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[i++ % keys.size()], 0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

}  // namespace
