// The two kinds of sound, each governed by its own player setting: effects by
// SoundManager::IsSoundEffectsOn, music by SoundManager::IsMusicOn. The values are stored and
// must not change.
#pragma once

#include <cstdint>

namespace lb::audio {

enum class SoundType : std::int32_t { SoundEffect = 0, Music = 1 };

}  // namespace lb::audio
