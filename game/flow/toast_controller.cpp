/*
 * Plays a toast's whole life as one routine started on its first frame: fade in, wait, fade out,
 * destroy.
 */
#include "game/flow/toast_controller.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/ui_tweens.h"

namespace lb {

void ToastController::Start() {
  StartRoutine(Show());
}

Routine ToastController::Show() {
  ui::CanvasGroup* group = thisGrp.get();
  if (group == nullptr) co_return;
  group->SetAlpha(0.0f);
  ui::TweenAlpha(*group, 1.0f, FadeSeconds).SetEase(Ease::kLinear);
  co_await WaitForSeconds{FadeOutAtSeconds};
  // The group is fetched again because it may have been destroyed during the wait, leaving the
  // earlier pointer dangling.
  group = thisGrp.get();
  if (group == nullptr) co_return;
  const ObjectRef self = gameObject().ref();
  ui::TweenAlpha(*group, 0.0f, FadeSeconds).SetEase(Ease::kLinear).OnComplete([self] {
    if (GameObject* toast = self.get()) World::Current().Destroy(toast);
  });
}

}  // namespace lb
