// Selectable and Button: the pressable widgets.
//
// Selectable is the base of Button, Slider and InputField: `interactable` (and every CanvasGroup
// above allowing interaction) decides whether it takes presses; a non-interactable one still
// blocks the 3D view behind it but does nothing. It tints its target graphic (by default the
// Graphic on its own object): normal white, pressed darker while held, disabled greyed and
// faded.
//
// Button: a press followed by a release over the button (anywhere on its subtree) clicks it:
// onClick's listeners run, in order. A press that a scroll view takes over (the pointer moved
// beyond the drag threshold) does not click. While pressed the button and its subtree also dip
// down by pressDip canvas units.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace lb::ui {

struct ColourBlock {
  Vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 pressed{0.74f, 0.74f, 0.78f, 1.0f};
  Vec4 disabled{0.62f, 0.62f, 0.62f, 0.55f};
};

class Selectable : public Component, public UiPressHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // interactable and allowed by every CanvasGroup above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* graphic) { target_ = Ref<Graphic>(graphic); }
  const ColourBlock& colours() const { return colours_; }
  void SetColours(const ColourBlock& c) { colours_ = c; }

  // Writes the tint of the current state into the target graphic (the draw pass calls it).
  void ApplyTint(bool allowed_by_groups);

  bool AcceptsPress() const override { return IsInteractable(); }
  void OnUiPress(const UiPointer& pointer) override;
  void OnUiRelease(const UiPointer& pointer, bool over) override;
  void OnUiCancel() override;

 protected:
  void Awake() override;
  void OnDisable() override { pressed_ = false; }

 private:
  Ref<Graphic> target_;
  ColourBlock colours_{};
  bool interactable_ = true;
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  UiEvent<>& onClick() { return on_click_; }
  float pressDip() const { return press_dip_; }
  void SetPressDip(float units) { press_dip_ = units; }
  // A click as if by the pointer (does nothing when not interactable).
  void Click();

  void OnUiRelease(const UiPointer& pointer, bool over) override;

 private:
  UiEvent<> on_click_;
  float press_dip_ = 6.0f;
};

}  // namespace lb::ui
