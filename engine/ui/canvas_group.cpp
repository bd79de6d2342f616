/*
 * Both queries walk from the object itself up to the root, skip disabled groups, and stop at a
 * group that ignores its parents.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/object/game_object.h"

namespace lb::ui {

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float GroupAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    for (const CanvasGroup* g : o->ComponentsOfType<CanvasGroup>()) {
      if (!g->enabled()) continue;
      alpha *= g->alpha();
      // This group's own alpha is already multiplied in; only the groups after it in the walk are
      // left out.
      if (g->ignoreParentGroups()) return alpha;
    }
  }
  return alpha;
}

bool GroupsAllowInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    for (const CanvasGroup* g : o->ComponentsOfType<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Tested before ignoreParentGroups, so a group that cuts the chain can still refuse
      // interaction itself.
      if (!g->interactable()) return false;
      if (g->ignoreParentGroups()) return true;
    }
  }
  return true;
}

}  // namespace lb::ui
