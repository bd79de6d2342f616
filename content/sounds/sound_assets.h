// The game's sounds as assets: every entry of the sound catalogue becomes an
// audio::AudioClipInfo labelled "AudioInfo" that the sound manager finds through the asset loader.
//
// Rules:
// - Addresses are "Audio/<id>", registered in catalogue order.
// - The catalogue is built once, on the first load of any of these assets (or the first call of
//   SharedSoundCatalogue), and shared by every asset and by the manager's own entries; it is
//   never rebuilt, so releasing an asset and loading it again costs nothing. Building it
//   synthesises nothing: a clip's samples are made when it is first played through a device. A
//   sound loaded while the audio system has a device has its samples made ahead, on a thread of
//   their own, so its first play is heard from its first sample.
// - The sound manager's start pass only starts entries set on the component, because the loaded
//   ones arrive in later frames. Scenes holding the manager therefore give it
//   StartLoopedSoundInfos() (the home music) so the music starts with the game.
#pragma once

#include <string_view>
#include <vector>

#include "content/sounds/sound_catalogue.h"
#include "game/audio/audio_clip_info.h"
#include "game/audio/sound_manager.h"

namespace lb {

class AssetLoader;

namespace sounds {

inline constexpr std::string_view kSoundAssetPrefix = "Audio/";

// The ids of the catalogue, in its order, known without synthesising anything.
const std::vector<std::string_view>& SoundAssetIds();

// The catalogue, built on first use (thread-safe) and kept for the rest of the run.
const std::vector<SoundEntry>& SharedSoundCatalogue();

audio::AudioClipInfo ToAudioClipInfo(const SoundEntry& entry);

// Registers "Audio/<id>" for every catalogue id. A load of an id the catalogue no longer holds
// fails with a logged error and adds nothing.
void RegisterSoundAssets(AssetLoader& loader);

// The catalogue entries flagged to start looping, as entries set on the sound manager in a scene.
// Builds the catalogue if it has not been built yet.
std::vector<audio::SoundManager::SoundInfo> StartLoopedSoundInfos();

}  // namespace sounds
}  // namespace lb
