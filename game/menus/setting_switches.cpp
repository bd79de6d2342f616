/*
 * Flips and draws the two switches straight from SoundManager's values. No copy is kept here, so a
 * redraw in either popup shows the current settings.
 */
#include "game/menus/setting_switches.h"

#include "engine/core/trace.h"
#include "game/audio/sound_manager.h"
#include "game/data/player_record_keys.h"

namespace lb {
namespace {

using audio::SoundManager;

void TraceSetting(const char* key, bool value) {
  Trace::Emit("setting", Json{{"key", key}, {"value", value}});
}

}  // namespace

void FlipSoundEffects() {
  const bool on = !SoundManager::IsSoundEffectsOn();
  SoundManager::SetIsSoundEffectsOn(on);
  TraceSetting(data::keys::kIsSoundEffectsOn, on);
}

void FlipVibration() {
  const bool on = !SoundManager::IsVibrationOn();
  SoundManager::SetIsVibrationOn(on);
  TraceSetting(data::keys::kIsVibrationOn, on);
}

void DrawSwitches(const SwitchPictures& pictures) {
  // A null picture is skipped, but `on` and `off` are dereferenced unchecked, so both must be set
  // whenever a picture is.
  if (pictures.sound != nullptr)
    pictures.sound->SetSprite(SoundManager::IsSoundEffectsOn() ? *pictures.on : *pictures.off);
  if (pictures.vibration != nullptr)
    pictures.vibration->SetSprite(SoundManager::IsVibrationOn() ? *pictures.on : *pictures.off);
}

}  // namespace lb
