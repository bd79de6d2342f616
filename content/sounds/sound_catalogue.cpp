#include "content/sounds/sound_catalogue.h"

#include <system_error>

#include "content/sounds/effect_sounds.h"
#include "content/sounds/home_music.h"
#include "content/sounds/jingles.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"

namespace lb {
namespace {

SoundEntry Effect(const sounds::SoundRecipe& recipe, float volume) {
  return SoundEntry{recipe.name, sounds::DeferredClip(recipe), false, false, volume};
}

}  // namespace

std::vector<SoundEntry> BuildSoundCatalogue() {
  using namespace sounds;
  std::vector<SoundEntry> catalogue;
  catalogue.push_back(Effect(kClick, 0.8f));
  catalogue.push_back(Effect(kBallRoll, 0.9f));
  catalogue.push_back(Effect(kPinClatter, 1.0f));
  catalogue.push_back(Effect(kStrikeFanfare, 0.9f));
  catalogue.push_back(Effect(kSpareFanfare, 0.85f));
  catalogue.push_back(Effect(kOpenFrame, 0.7f));
  catalogue.push_back(Effect(kClockTick, 0.75f));
  catalogue.push_back(Effect(kAlert, 0.7f));
  catalogue.push_back(Effect(kVictoryJingle, 0.9f));
  catalogue.push_back(Effect(kLosingJingle, 0.85f));
  catalogue.push_back(Effect(kDrumRoll, 0.7f));
  catalogue.push_back(Effect(kWheelRatchet, 0.85f));
  catalogue.push_back(Effect(kCoin, 0.7f));
  catalogue.push_back(SoundEntry{kHomeMusic.name, DeferredClip(kHomeMusic), true, true, 0.5f});
  return catalogue;
}

bool ExportSounds(const std::filesystem::path& dir, const std::vector<SoundEntry>& catalogue) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir)) {
    log::Error("Sounds: cannot make the folder '" + dir.string() + "'" +
               (error ? ": " + error.message() : std::string()));
    return false;
  }
  bool all_written = true;
  for (const SoundEntry& entry : catalogue) {
    // WriteWav logs its own error.
    if (!entry.clip || !WriteWav(dir / (entry.id + ".wav"), *entry.clip)) all_written = false;
  }
  return all_written;
}

bool ExportSounds(const std::filesystem::path& dir) {
  return ExportSounds(dir, BuildSoundCatalogue());
}

}  // namespace lb
