// The game's sounds as assets: every entry of the sound catalogue becomes an
// audio::AudioClipInfo labelled "AudioInfo" that the sound manager finds through the asset loader.
//
// Rules:
// - Addresses are "Audio/<id>", registered in catalogue order.
// - The catalogue is synthesised once, on the first load of any of these assets (or the first
//   call of SharedSoundCatalogue), and shared by every asset and by the manager's own entries;
//   it is never rebuilt, so releasing an asset and loading it again costs nothing.
// - The sound manager's start pass only starts entries set on the component, because the loaded
//   ones arrive in later frames. Scenes holding the manager therefore give it
//   StartLoopedSoundInfos() (the home music) so the music starts with the game.
#pragma once

#include <future>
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

// Starts building the shared catalogue on a thread of its own, so that it is made while the window
// opens and the art is painted: the first load then finds it ready, or waits only for the rest.
// The returned future is ready once it is built (its destructor waits for that).
std::future<void> StartMakingSounds();

audio::AudioClipInfo ToAudioClipInfo(const SoundEntry& entry);

// Registers "Audio/<id>" for every catalogue id. A load of an id the catalogue no longer holds
// fails with a logged error and adds nothing.
void RegisterSoundAssets(AssetLoader& loader);

// The catalogue entries flagged to start looping, as entries set on the sound manager in a scene.
// Builds the catalogue if it has not been built yet.
std::vector<audio::SoundManager::SoundInfo> StartLoopedSoundInfos();

}  // namespace sounds
}  // namespace lb
