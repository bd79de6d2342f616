/*
 * Keeps a pressed flag from the pointer callbacks and picks the target graphic's tint from that
 * flag and the interactable state. Button turns a release over itself into a click, but only when
 * the press was still held.
 */
#include "engine/ui/button.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"

namespace lb::ui {

void Selectable::Awake() {
  RectOf(gameObject());
  if (!target_) target_ = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // A held press is dropped, so releasing it later does not click.
  if (!on) pressed_ = false;
}

bool Selectable::IsInteractable() const {
  return interactable_ && GroupsAllowInteraction(gameObject());
}

void Selectable::ApplyTint(bool allowed_by_groups) {
  Graphic* g = target_.get();
  if (g == nullptr) return;
  if (!interactable_ || !allowed_by_groups) {
    g->SetTint(colours_.disabled);
  } else if (pressed_) {
    g->SetTint(colours_.pressed);
  } else {
    g->SetTint(colours_.normal);
  }
}

void Selectable::OnUiPress(const UiPointer& /*pointer*/) {
  pressed_ = true;
}
void Selectable::OnUiRelease(const UiPointer& /*pointer*/, bool /*over*/) {
  pressed_ = false;
}
void Selectable::OnUiCancel() {
  pressed_ = false;
}

void Button::Click() {
  if (IsInteractable() && isActiveAndEnabled()) on_click_.Invoke();
}

void Button::OnUiRelease(const UiPointer& pointer, bool over) {
  // Read before the base call, which clears the flag; read afterwards, it would be false and no
  // release would click.
  const bool was_pressed = isPressed();
  Selectable::OnUiRelease(pointer, over);
  if (was_pressed && over) Click();
}

}  // namespace lb::ui
