/*
 * Turns the state of the pins and the frames so far into the word for the latest roll, and plays
 * the sound that goes with it. DecidePlayerPlay asks IsSplit first, so it must run while the pins
 * still show that roll's result.
 */
#include <array>

#include "engine/core/trace.h"
#include "game/audio/sound_manager.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"
#include "game/scoring/scoring_rules.h"

namespace lb {

bool GamePlayManager::IsSplit(const FrameList& frames) {
  // Every place starts as not standing, so a missing pin, an index outside 0 to 9 or an absent
  // scene counts as fallen.
  std::array<bool, 10> standing{};
  if (const SceneObjectController* scene = SceneObjectController::Inst()) {
    for (const Ref<Pins>& ref : scene->pins) {
      const Pins* p = ref.get();
      if (p != nullptr && p->index >= 0 && p->index < 10)
        standing[static_cast<size_t>(p->index)] = !p->PinHasFallen;
    }
  }
  return scoring::IsSplitRack(frames, standing);
}

std::string GamePlayManager::DecidePlayerPlay(const FrameList& frames) {
  // Filled in by RollWord; left empty, it means the roll has no sound, and the word is returned
  // all the same.
  std::string sound;
  std::string word = scoring::RollWord(frames, IsSplit(frames), &sound);
  if (!sound.empty()) {
    if (audio::SoundManager* manager = audio::SoundManager::Inst())
      manager->Play(sound, false, 0.0f);
  }
  return word;
}

}  // namespace lb
