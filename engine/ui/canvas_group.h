// CanvasGroup: transparency and input switches for a whole subtree (a panel, a popup, a toast).
//
// Rules: the alpha of every group above a graphic multiplies into its drawn alpha (alpha 0 still
// lays out and, unless blocksRaycasts is off, still takes presses, as on the engines the game
// comes from). interactable false makes every button, slider and input field below behave as not
// interactable (they still block the 3D view behind them). blocksRaycasts false lets presses pass
// through the subtree's graphics to whatever is behind. ignoreParentGroups starts the chain afresh.
#pragma once

#include "engine/object/component.h"

namespace lb {
class GameObject;
}

namespace lb::ui {

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocks_raycasts_; }
  void SetBlocksRaycasts(bool on) { blocks_raycasts_ = on; }
  bool ignoreParentGroups() const { return ignore_parent_; }
  void SetIgnoreParentGroups(bool on) { ignore_parent_ = on; }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_ = false;
};

// The product of the group alphas from `object` up, and whether all groups allow interaction.
float GroupAlpha(const GameObject& object);
bool GroupsAllowInteraction(const GameObject& object);

// RectMask: clips the drawing and the pointer presses of its subtree to its rect (the screen
// bounds of it, when rotated). Masks nest by intersection. A scroll view's viewport carries one.
class RectMask : public Component {};

}  // namespace lb::ui
