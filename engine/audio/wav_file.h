// Reading and writing clips as RIFF/WAVE files.
//
// WriteWav stores the clip's 16-bit PCM samples (making them if they are not made yet). ReadWav
// reads 16-bit PCM and 32-bit float files (floats clamped to [-1, 1] and rounded to 16 bits) with
// one or two channels; anything else, or a damaged file, is logged and gives null. Both report
// failure as a value and never throw.
#pragma once

#include <filesystem>

#include "engine/audio/audio_clip.h"

namespace lb {

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip);

// The clip is named after the file's stem.
AudioClipPtr ReadWav(const std::filesystem::path& path);

}  // namespace lb
