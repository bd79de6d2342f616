/*
 * Starts two independent tweens, a fade and a growth, each skipped when its object is missing.
 */
#include "game/menus/popup_appear.h"

#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "engine/ui/ui_tweens.h"

namespace lb {

void PopupAppear::Start() {
  if (ui::CanvasGroup* g = group.get()) {
    g->SetAlpha(0.0f);
    ui::TweenAlpha(*g, 1.0f, FadeSeconds).SetEase(Ease::kOutQuad);
  }
  if (GameObject* p = panel.get()) {
    // Read before shrinking, as the tween must end there: a scale of 1.2 starts at 1.08.
    const Vec3 size = p->transform().localScale();
    p->transform().SetLocalScale(size * StartScale);
    TweenLocalScale(*p, size, GrowSeconds).SetEase(Ease::kOutBack);
  }
}

}  // namespace lb
