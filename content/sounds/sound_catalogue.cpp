/*
 * Builds the list of sounds in a fixed order and can write such a list out as WAV files. The music
 * is started first on another thread, the effects are appended on the calling one, and the music
 * is collected last, so it ends the list. Export takes a given list or builds a fresh one, and
 * makes the folder before writing.
 */
#include "content/sounds/sound_catalogue.h"

#include <future>
#include <system_error>

#include "content/sounds/effect_sounds.h"
#include "content/sounds/home_music.h"
#include "content/sounds/jingles.h"
#include "engine/audio/wav_file.h"
#include "engine/core/background_work.h"
#include "engine/core/log.h"

namespace lb {
namespace {

// Both flags are false here, so an entry made this way is an effect that does not start by itself.
SoundEntry Effect(const char* id, AudioClipPtr clip, float volume) {
  return SoundEntry{id, std::move(clip), false, false, volume};
}

}  // namespace

std::vector<SoundEntry> BuildSoundCatalogue() {
  using namespace sounds;
  // The music is the longest to make; it builds on a second thread while the effects build here.
  // Each clip depends only on its own code, so this changes no sample.
  std::future<AudioClipPtr> music = RunInBackground(MakeHomeMusic);
  std::vector<SoundEntry> catalogue;
  catalogue.push_back(Effect("Click", MakeClick(), 0.8f));
  catalogue.push_back(Effect("BallRoll", MakeBallRoll(), 0.9f));
  catalogue.push_back(Effect("Pin", MakePinClatter(), 1.0f));
  catalogue.push_back(Effect("Strike", MakeStrikeFanfare(), 0.9f));
  catalogue.push_back(Effect("Spare", MakeSpareFanfare(), 0.85f));
  catalogue.push_back(Effect("Open", MakeOpenFrame(), 0.7f));
  catalogue.push_back(Effect("Time", MakeClockTick(), 0.75f));
  catalogue.push_back(Effect("Alert", MakeAlert(), 0.7f));
  catalogue.push_back(Effect("LevelComplete", MakeVictoryJingle(), 0.9f));
  catalogue.push_back(Effect("GameOver", MakeLosingJingle(), 0.85f));
  catalogue.push_back(Effect("Roll", MakeDrumRoll(), 0.7f));
  catalogue.push_back(Effect("FortuneWheel", MakeWheelRatchet(), 0.85f));
  catalogue.push_back(Effect("CoinSpend", MakeCoin(), 0.7f));
  // get() waits for the background work and can be called only once on a future, as it moves the
  // clip out.
  catalogue.push_back(SoundEntry{"HomeBg", music.get(), true, true, 0.5f});
  return catalogue;
}

bool ExportSounds(const std::filesystem::path& dir, const std::vector<SoundEntry>& catalogue) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // The error code can be clear while the path is still no folder, so both are tested and the
  // reason is added only when there is one.
  if (error || !std::filesystem::is_directory(dir)) {
    log::Error("Sounds: cannot make the folder '" + dir.string() + "'" +
               (error ? ": " + error.message() : std::string()));
    return false;
  }
  // A failed entry, or one without a clip, only clears this flag, so the loop still reaches the
  // rest.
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
