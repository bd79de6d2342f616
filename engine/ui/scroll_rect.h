// ScrollRect: a scroll view — content larger than its viewport, moved by dragging.
//
// Rules:
// - The content (a direct child of the viewport; the viewport is the scroll view's own rect
//   unless set) moves vertically (horizontal scrolling can be switched on too). Its position is
//   clamped: content shorter than the viewport sits at the viewport's top; taller content never
//   leaves a gap at the top or the bottom. Clamping runs after every drag step and every layout.
// - A gesture becomes a drag once the pointer has moved more than the drag threshold from the
//   press (a press that began on a button inside then does not click). While dragging the content
//   follows the pointer; on release it glides on with its last velocity, slowing by
//   decelerationRate per second (0.135), stops below 10 units a second, and stops at the
//   ends.
// - The viewport clips drawing and presses to its rect (SetViewport adds a RectMask to it).
// - verticalNormalizedPosition is 1 at the top and 0 at the bottom.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace lb::ui {

class ScrollRect : public Component, public UiDragHandler {
 public:
  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);
  bool vertical() const { return vertical_; }
  bool horizontal() const { return horizontal_; }
  void SetVertical(bool on) { vertical_ = on; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float rate) { deceleration_ = rate; }
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vec2(0.0f); }
  bool isDragging() const { return dragging_; }

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);

  // Moves the content back inside its limits; returns the correction in viewport units.
  Vec2 Clamp();

  bool AcceptsDrag() const override { return isActiveAndEnabled() && content_.get() != nullptr; }
  void OnUiBeginDrag(const UiPointer& pointer) override;
  void OnUiDragMove(const UiPointer& pointer) override;
  void OnUiEndDrag(const UiPointer& pointer) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override { dragging_ = false, velocity_ = Vec2(0.0f); }

 private:
  struct Bounds {
    Vec2 view_min, view_max, content_min, content_max;
  };
  bool ComputeBounds(Bounds& b) const;
  // Moves the content by `delta` viewport units along the enabled axes.
  void MoveContent(Vec2 delta);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool vertical_ = true;
  bool horizontal_ = false;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  Vec2 velocity_{0.0f};
  bool dragging_ = false;
};

}  // namespace lb::ui
