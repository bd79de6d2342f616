/*
 * Adds a click listener that looks the sound manager up at each press, so the manager may come or
 * go after this object wakes.
 */
#include "game/audio/button_sound.h"

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "game/audio/sound_manager.h"

namespace lb::audio {

void ButtonSound::Awake() {
  auto* button = gameObject().GetComponent<ui::Button>();
  if (button == nullptr) return;
  button->onClick().AddListener([] {
    if (SoundManager* sound = SoundManager::Inst()) sound->Play("Click", false, 0.0f);
  });
}

}  // namespace lb::audio
