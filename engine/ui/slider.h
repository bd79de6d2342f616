// Slider: a value between minValue and maxValue shown as a fill bar (and an optional handle),
// left to right.
//
// Rules: value is always clamped to [minValue, maxValue] (rounded with wholeNumbers); setting it
// runs onValueChanged only when it changes (SetValueWithoutNotify never does). The fill rect's
// anchors span 0..normalizedValue of its parent along x, the handle's anchors sit at
// normalizedValue; both follow every change at once. When interactable, a press and every drag
// move set the value from the pointer's place across the fill rect's parent (or the slider's own
// rect); its drags never go to a scroll view. A tween may drive the value (ui_tweens.h).
#pragma once

#include "engine/object/ref.h"
#include "engine/ui/button.h"

namespace lb::ui {

class Slider : public Selectable {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Keeps the value inside the new range (notifying when it moves).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* rect);
  UiEvent<float>& onValueChanged() { return on_changed_; }

  bool KeepsDrags() const override { return true; }
  void OnUiPress(const UiPointer& pointer) override;
  void OnUiDrag(const UiPointer& pointer) override;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screen);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool whole_ = false;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
  UiEvent<float> on_changed_;
};

}  // namespace lb::ui
