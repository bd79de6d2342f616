// What the main thread tells the mixer: the voices that should be sounding right now.
//
// AudioSystem builds a snapshot whenever its voices change and hands it to the backend; the
// mixer on the audio thread starts voices it has not seen at the given position, keeps its own
// cursor for voices it already plays, follows volume changes and fades out voices that are gone.
// Voices are listed in increasing id order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace lb {

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

struct MixVoice {
  VoiceId id = kNoVoice;
  AudioClipPtr clip;
  float volume = 1.0f;
  bool loop = false;
  double position_seconds = 0.0;  // where a voice new to the mixer starts
};

struct MixSnapshot {
  float master_volume = 1.0f;
  std::vector<MixVoice> voices;
};

}  // namespace lb
