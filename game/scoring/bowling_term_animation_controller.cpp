/*
 * Shows the big word for a roll by firing the animator trigger of the same name, and hides the
 * graphics again when the clip sends its closing event.
 */
#include "game/scoring/bowling_term_animation_controller.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/object/game_object.h"
#include "engine/platform/services.h"
#include "game/audio/sound_manager.h"

namespace lb {

// The comparison is exact, including case and the spelling "Tripple", so these words must stay
// identical to the ones callers pass in.
bool BowlingTermAnimationController::IsStrikeWord(std::string_view word) {
  return word == "Strike" || word == "Double" || word == "Tripple" || word == "Fourth" ||
         word == "Perfect";
}

void BowlingTermAnimationController::PlayAnimation(std::string_view animationName) {
  // The pulse comes before the animator is checked, so a strike word is felt even when no call-out
  // can be shown.
  if (audio::SoundManager::IsVibrationOn() && IsStrikeWord(animationName))
    Services::Haptic().Pulse(1.0f, 1.0f);
  Animator* a = animator.get();
  if (a == nullptr || !a->HasParameter(animationName)) {
    log::Warning("call-out: no call-out named '" + std::string(animationName) + "'");
    return;
  }
  a->SetTrigger(animationName);
  if (GameObject* ray = bgRayAnimationObj.get()) ray->SetActive(true);
  Trace::Emit("callout", Json{{"word", std::string(animationName)}});
}

void BowlingTermAnimationController::DisableAllObj() {
  const Animator* a = animator.get();
  if (a == nullptr) return;
  // Only the children are switched off; the animator's own object stays active, ready for the next
  // trigger.
  for (GameObject* child : a->gameObject().children()) child->SetActive(false);
}

void BowlingTermAnimationController::OnAnimationEvent(std::string_view name) {
  if (name == kDisableEvent) DisableAllObj();
}

}  // namespace lb
