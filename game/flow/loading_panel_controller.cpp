/*
 * Times the cover's fade from the moment its object is enabled. Completion disables the object,
 * which leads into OnDisable, where the cover is made ready for its next use.
 */
#include "game/flow/loading_panel_controller.h"

#include "engine/object/game_object.h"
#include "engine/ui/ui_tweens.h"

namespace lb {

void LoadingPanelController::OnEnable() {
  ui::CanvasGroup* group = thisGrp.get();
  if (group == nullptr) return;
  const ObjectRef self = gameObject().ref();
  _fadeTween = ui::TweenAlpha(*group, 0.0f, FadeSeconds)
                   .SetDelay(OpaqueSeconds)
                   .SetEase(Ease::kLinear)
                   .OnComplete([self] {
                     if (GameObject* cover = self.get()) cover->SetActive(false);
                   });
}

void LoadingPanelController::OnDisable() {
  _fadeTween.Kill();
  // The fade leaves alpha at 0, so without this the next showing would start invisible.
  if (ui::CanvasGroup* group = thisGrp.get()) group->SetAlpha(1.0f);
}

}  // namespace lb
