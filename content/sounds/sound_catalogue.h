// The game's sound catalogue: every sound id the game plays, with its synthesised clip.
//
// Rules: ids are exact and case-sensitive; "HomeBg" is the one music entry and is flagged to start
// looping when the catalogue is first built; everything else is an effect played on demand.
// Building the catalogue synthesises nothing: each clip's length is known at once and its samples
// are made the first time they are needed (from the disk cache when it has them), identical from
// run to run. Peaks stay at or below -1.5 dBFS; the entry's volume sets the balance in the mix.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace lb {

struct SoundEntry {
  std::string id;
  std::shared_ptr<const AudioClip> clip;
  bool is_music = false;
  bool play_and_loop_on_start = false;
  float volume = 1.0f;  // 0 to 1
};

std::vector<SoundEntry> BuildSoundCatalogue();

// Writes `<id>.wav` (16-bit) for every entry into `dir`, creating it. Returns false, with a logged
// error, if the folder cannot be made or any file cannot be written (the others are still written).
bool ExportSounds(const std::filesystem::path& dir, const std::vector<SoundEntry>& catalogue);
bool ExportSounds(const std::filesystem::path& dir);

}  // namespace lb
