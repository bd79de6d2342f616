// AudioClipInfo: the data asset of one sound, found by the asset loader under the label
// "AudioInfo" and copied field by field into the sound manager's catalogue when it loads.
//
// Rules: `id` is what callers play the sound by (exact, case-sensitive); `type` says which
// setting governs it; an entry with `playAndLoopOnStart` is started looping when the catalogue is
// first built and whenever its kind is switched on; `clipVolume` is the playback volume, 0 to 1.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "game/audio/sound_type.h"

namespace lb::audio {

inline constexpr const char* kAudioInfoLabel = "AudioInfo";

struct AudioClipInfo {
  std::string id;
  AudioClipPtr audioClip;
  SoundType type = SoundType::SoundEffect;
  bool playAndLoopOnStart = false;
  float clipVolume = 1.0f;
};

}  // namespace lb::audio
