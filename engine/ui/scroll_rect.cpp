/*
 * Scrolls content by moving its anchored position, working in the viewport's local units. Drag
 * steps and the glide in LateUpdate both go through MoveContent, then Clamp, which pulls the
 * content back inside its limits and reports the correction. A non-zero correction on an axis
 * stops the velocity there. Dragging builds up the velocity that the glide spends after release,
 * and LateUpdate stays idle while a drag is on.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas_group.h"

namespace lb::ui {
namespace {

float FrameStep() {
  const float dt = Clock::HasCurrent() ? Clock::Current().frameDeltaTime() : 0.0f;
  // A missing clock or a zero step falls back to a sixtieth of a second, so the velocity division
  // in OnUiDragMove never divides by zero.
  return dt > 0.0f ? dt : 1.0f / 60.0f;
}

// Along one axis: the correction that keeps content [c0, c1] inside view [v0, v1], content that
// fits resting at the start (`at_max`: the top, for y).
float Correction(float v0, float v1, float c0, float c1, bool at_max) {
  // For a view from 0 to 100, content from 20 to 90 fits and moves up 10 when at_max is set.
  // Longer content from -50 to 80 leaves a gap at the high end and moves by 20.
  if (c1 - c0 <= v1 - v0) return at_max ? v1 - c1 : v0 - c0;
  if (c1 < v1) return v1 - c1;
  if (c0 > v0) return v0 - c0;
  return 0.0f;
}

}  // namespace

void ScrollRect::Awake() {
  RectOf(gameObject());
  if (!viewport_) SetViewport(&RectOf(gameObject()));
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = Ref<RectTransform>(viewport);
  if (viewport != nullptr && viewport->gameObject().GetComponent<RectMask>() == nullptr) {
    viewport->gameObject().AddComponent<RectMask>();
  }
}

bool ScrollRect::ComputeBounds(Bounds& b) const {
  RectTransform* content = content_.get();
  RectTransform* view = viewport();
  if (content == nullptr || view == nullptr) return false;
  const render::Rect vr = view->rect();
  b.view_min = {vr.x, vr.y};
  b.view_max = {vr.Right(), vr.Top()};
  const auto corners = content->GetWorldCorners();
  // Going through screen space allows for any scale or parent between the content and the view.
  const Vec2 lo = view->ScreenToLocal(Vec2(corners[0]));
  const Vec2 hi = view->ScreenToLocal(Vec2(corners[2]));
  b.content_min = glm::min(lo, hi);
  b.content_max = glm::max(lo, hi);
  return true;
}

void ScrollRect::MoveContent(Vec2 delta) {
  RectTransform* content = content_.get();
  RectTransform* view = viewport();
  if (content == nullptr || view == nullptr) return;
  if (!horizontal_) delta.x = 0.0f;
  if (!vertical_) delta.y = 0.0f;
  if (delta == Vec2(0.0f)) return;
  // Viewport units to the content's parent's units.
  Vec2 factor(1.0f);
  if (GameObject* parent = content->gameObject().parent()) {
    const Vec3 ps = parent->transform().lossyScale();
    const Vec3 vs = view->transform().lossyScale();
    // The same distance on screen takes more units under a smaller scale: with the view at 2 and
    // the parent at 1, 10 view units become 20. A zero parent scale keeps the factor at 1.
    if (ps.x != 0.0f && ps.y != 0.0f) factor = Vec2(vs.x / ps.x, vs.y / ps.y);
  }
  content->SetAnchoredPosition(content->anchoredPosition() + delta * factor);
}

Vec2 ScrollRect::Clamp() {
  Bounds b;
  if (!ComputeBounds(b)) return Vec2(0.0f);
  Vec2 fix(0.0f);
  if (horizontal_)
    fix.x = Correction(b.view_min.x, b.view_max.x, b.content_min.x, b.content_max.x, false);
  if (vertical_)
    fix.y = Correction(b.view_min.y, b.view_max.y, b.content_min.y, b.content_max.y, true);
  if (std::abs(fix.x) < 1e-4f) fix.x = 0.0f;
  if (std::abs(fix.y) < 1e-4f) fix.y = 0.0f;
  MoveContent(fix);
  return fix;
}

float ScrollRect::verticalNormalizedPosition() const {
  Bounds b;
  if (!ComputeBounds(b)) return 1.0f;
  const float range = (b.content_max.y - b.content_min.y) - (b.view_max.y - b.view_min.y);
  if (range <= 0.0f) return 1.0f;
  // Content 300 tall in a view 100 tall has a range of 200; with its bottom 50 below the view's,
  // the result is 0.25.
  return std::clamp((b.view_min.y - b.content_min.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
  Bounds b;
  if (!ComputeBounds(b)) return;
  const float range = (b.content_max.y - b.content_min.y) - (b.view_max.y - b.view_min.y);
  if (range <= 0.0f) return;
  const float wanted_min = b.view_min.y - std::clamp(t, 0.0f, 1.0f) * range;
  const bool was_vertical = vertical_;
  // MoveContent drops movement on a disabled axis, so vertical is switched on for this one call
  // and then restored.
  vertical_ = true;
  MoveContent({0.0f, wanted_min - b.content_min.y});
  vertical_ = was_vertical;
}

void ScrollRect::OnUiBeginDrag(const UiPointer& /*pointer*/) {
  dragging_ = true;
  velocity_ = Vec2(0.0f);
}

void ScrollRect::OnUiDragMove(const UiPointer& pointer) {
  if (!dragging_) return;
  RectTransform* view = viewport();
  if (view == nullptr) return;
  const Vec3 scale = view->transform().lossyScale();
  const Vec2 delta(pointer.delta.x / std::max(scale.x, 1e-6f),
                   pointer.delta.y / std::max(scale.y, 1e-6f));
  MoveContent(delta);
  const Vec2 fix = Clamp();
  // Adding the correction leaves the distance actually travelled, so pushing against an end builds
  // no speed.
  const Vec2 moved = delta + fix;
  const Vec2 frame_velocity = moved / FrameStep();
  // Averaging with the previous value evens out jumps between single drag steps.
  velocity_ = glm::mix(velocity_, frame_velocity, 0.5f);
  if (fix.x != 0.0f) velocity_.x = 0.0f;
  if (fix.y != 0.0f) velocity_.y = 0.0f;
}

void ScrollRect::OnUiEndDrag(const UiPointer& /*pointer*/) {
  dragging_ = false;
  if (!inertia_) velocity_ = Vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  if (dragging_ || !inertia_) return;
  if (glm::length(velocity_) < 10.0f) {
    velocity_ = Vec2(0.0f);
    return;
  }
  const float dt = FrameStep();
  MoveContent(velocity_ * dt);
  // The rate is what remains after a full second, whatever the frame rate: at 0.135, a speed of
  // 1000 falls to 135.
  velocity_ *= std::pow(deceleration_, dt);
  const Vec2 fix = Clamp();
  if (fix.x != 0.0f) velocity_.x = 0.0f;
  if (fix.y != 0.0f) velocity_.y = 0.0f;
}

}  // namespace lb::ui
