/*
 * Offers the sound catalogue to the asset loader and to the sound manager. Registration walks a
 * fixed id list without touching the catalogue; a load, StartLoopedSoundInfos or the background
 * build then goes through SharedSoundCatalogue, so they all read one static vector. Both routes
 * convert entries with ToAudioClipInfo, which keeps clip, type and volume the same in each.
 */
#include "content/sounds/sound_assets.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/asset_loader.h"
#include "engine/core/background_work.h"
#include "engine/core/log.h"

namespace lb::sounds {

const std::vector<std::string_view>& SoundAssetIds() {
  // Kept by hand in step with BuildSoundCatalogue: an id left out here is not registered, and one
  // left out there registers but fails when loaded.
  static const std::vector<std::string_view> ids = {
      "Click", "BallRoll",      "Pin",      "Strike", "Spare",        "Open",      "Time",
      "Alert", "LevelComplete", "GameOver", "Roll",   "FortuneWheel", "CoinSpend", "HomeBg"};
  return ids;
}

const std::vector<SoundEntry>& SharedSoundCatalogue() {
  // A function-local static is built exactly once, even with loads from several threads.
  static const std::vector<SoundEntry> catalogue = BuildSoundCatalogue();
  return catalogue;
}

std::future<void> StartMakingSounds() {
  // The returned reference is dropped, since the work is done only to fill the static; a caller
  // arriving meanwhile waits for that same build.
  return RunInBackground([] { SharedSoundCatalogue(); });
}

audio::AudioClipInfo ToAudioClipInfo(const SoundEntry& entry) {
  return audio::AudioClipInfo{
      entry.id, entry.clip,
      entry.is_music ? audio::SoundType::Music : audio::SoundType::SoundEffect,
      entry.play_and_loop_on_start, entry.volume};
}

void RegisterSoundAssets(AssetLoader& loader) {
  for (const std::string_view id : SoundAssetIds()) {
    // The loader lambda keeps only a string_view, which stays valid because the ids are string
    // literals.
    loader.RegisterAsset<audio::AudioClipInfo>(
        std::string(kSoundAssetPrefix) + std::string(id), {audio::kAudioInfoLabel},
        [id]() -> std::shared_ptr<const audio::AudioClipInfo> {
          const std::vector<SoundEntry>& catalogue = SharedSoundCatalogue();
          const auto it = std::find_if(catalogue.begin(), catalogue.end(),
                                       [id](const SoundEntry& e) { return e.id == id; });
          if (it == catalogue.end()) {
            log::Error("Sounds: the catalogue has no sound '" + std::string(id) + "'");
            return nullptr;
          }
          return std::make_shared<const audio::AudioClipInfo>(ToAudioClipInfo(*it));
        });
  }
}

std::vector<audio::SoundManager::SoundInfo> StartLoopedSoundInfos() {
  std::vector<audio::SoundManager::SoundInfo> infos;
  for (const SoundEntry& entry : SharedSoundCatalogue()) {
    if (!entry.play_and_loop_on_start) continue;
    const audio::AudioClipInfo info = ToAudioClipInfo(entry);
    infos.push_back({info.id, info.audioClip, info.type, info.playAndLoopOnStart, info.clipVolume});
  }
  return infos;
}

}  // namespace lb::sounds
