/*
 * A pointer position becomes a fraction of the track, then a value, and goes through Set, as do
 * the value, range and rounding setters. Set clamps and stores the value, moves the fill and
 * handle anchors, and only then runs the listeners. Changing a range end or the rounding therefore
 * re-fits the stored value at once.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"

namespace lb::ui {

float Slider::Clamped(float v) const {
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  // std::clamp would hand NaN back, and a stored NaN never equals itself, so each later Set would
  // count as a change.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float next = Clamped(v);
  const bool changed = next != value_;
  value_ = next;
  // Runs even when the value is the same, because a new range end alone moves normalizedValue.
  // Listeners come last, so they find the anchors in place.
  UpdateVisuals();
  if (changed && notify) on_changed_.Invoke(value_);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0.0f;
  // A reversed range works too: min 10, max 0 and value 2.5 give -7.5 / -10 = 0.75.
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(min_ + (max_ - min_) * t);
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fill_.get()) {
    fill->SetAnchors({0.0f, fill->anchorMin().y}, {t, fill->anchorMax().y});
  }
  if (RectTransform* handle = handle_.get()) {
    handle->SetAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  const RectTransform* area = &RectOf(gameObject());
  // The fill's parent is the track; the fill itself changes width with the value, so it can't be
  // the measure.
  if (RectTransform* fill = fill_.get()) {
    if (GameObject* p = fill->gameObject().parent()) {
      if (auto* prt = p->GetComponent<RectTransform>()) area = prt;
    }
  }
  const render::Rect r = area->rect();
  if (r.width <= 0.0f) return;
  const Vec2 local = area->ScreenToLocal(screen);
  SetNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnUiPress(const UiPointer& pointer) {
  Selectable::OnUiPress(pointer);
  SetFromPointer(pointer.position);
}

void Slider::OnUiDrag(const UiPointer& pointer) {
  if (IsInteractable()) SetFromPointer(pointer.position);
}

}  // namespace lb::ui
