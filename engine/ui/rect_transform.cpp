/*
 * Derives a rectangle from anchors, pivot and size whenever it is asked for, and keeps two forms
 * of its position in step: the anchored offset and the Transform's local position. Setters that
 * move the pivot point take the parent's rect, let Sync fold in any outside move, change their
 * values, then let Write recompute the Transform. The layout pass runs the same Sync and Write
 * with a parent rect handed down to it. A root canvas's rect skips both, and its size comes from
 * the canvas.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cstring>

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"

namespace lb::ui {
namespace {

Vec2 LocalXY(const Transform& t) {
  return Vec2(t.localPosition());
}

}  // namespace

RectTransform& RectOf(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return *object.AddComponent<RectTransform>();
}

// Climbs recursively through rect() until a root canvas or a parent without a RectTransform ends
// the chain; nothing is cached. The empty rect returned there makes every anchor resolve to the
// parent's origin, so the size is sizeDelta alone.
render::Rect RectTransform::ParentRect() const {
  GameObject* parent = gameObject().parent();
  if (parent == nullptr) return {};
  const auto* prt = parent->GetComponent<RectTransform>();
  return prt != nullptr ? prt->rect() : render::Rect{};
}

render::Rect RectTransform::rect() const {
  if (root_canvas_.get() != nullptr) return RectIn({});
  return RectIn(ParentRect());
}

render::Rect RectTransform::RectIn(const render::Rect& parent) const {
  Vec2 size;
  if (root_canvas_.get() != nullptr) {
    size = Canvas::CanvasSize();
  } else {
    size = (anchor_max_ - anchor_min_) * Vec2(parent.width, parent.height) + size_delta_;
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point, in the parent's local units, that anchoredPosition is measured from. With a parent
// spanning x from -100 to 100, anchors 0 and 1 and pivot 0.25, it is -100 + 200 * 0.25 = -50.
Vec2 RectTransform::AnchorReference(const render::Rect& parent) const {
  const Vec2 origin(parent.x, parent.y);
  const Vec2 span(parent.width, parent.height);
  const Vec2 lo = origin + anchor_min_ * span;
  const Vec2 hi = origin + anchor_max_ * span;
  return lo + (hi - lo) * pivot_;
}

void RectTransform::Sync(const render::Rect& parent) const {
  if (root_canvas_.get() != nullptr) return;
  const Vec2 local = LocalXY(transform());
  // Exact comparison is enough because Write stores the very value it set. Both start at zero, so
  // a fresh, unmoved Transform leaves anchored_ alone.
  if (local == written_local_) return;
  anchored_ = local - AnchorReference(parent);
  written_local_ = local;
}

void RectTransform::Write(const render::Rect& parent) {
  if (root_canvas_.get() != nullptr) return;
  Transform& t = transform();
  const Vec2 local = AnchorReference(parent) + anchored_;
  t.SetLocalPosition(Vec3(local, t.localPosition().z));
  written_local_ = local;
}

Vec2 RectTransform::anchoredPosition() const {
  Sync(ParentRect());
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  const render::Rect parent = ParentRect();
  Sync(parent);
  anchored_ = v;
  Write(parent);
}

void RectTransform::SetAnchoredPositionX(float x) {
  Vec2 p = anchoredPosition();
  p.x = x;
  SetAnchoredPosition(p);
}

void RectTransform::SetAnchoredPositionY(float y) {
  Vec2 p = anchoredPosition();
  p.y = y;
  SetAnchoredPosition(p);
}

void RectTransform::SetAnchorMin(Vec2 v) {
  SetAnchors(v, anchor_max_);
}
void RectTransform::SetAnchorMax(Vec2 v) {
  SetAnchors(anchor_min_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  const render::Rect parent = ParentRect();
  // Must run before the anchors change: an outside move has to be converted against the anchors it
  // was made under, or the new reference point would distort anchoredPosition.
  Sync(parent);
  anchor_min_ = min;
  anchor_max_ = max;
  Write(parent);
}

void RectTransform::SetPivot(Vec2 v) {
  const render::Rect parent = ParentRect();
  Sync(parent);
  pivot_ = v;
  Write(parent);
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - size_delta_ * pivot_;
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + size_delta_ * (Vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // offsetMin() also syncs, so anchored_ can be read directly below. With size 100, pivot 0.5 and
  // anchored 0, moving the minimum from -50 to -30 gives size 80 and anchored 10, and the maximum
  // stays at 10 + 40 = 50.
  const Vec2 offset = v - offsetMin();
  size_delta_ -= offset;
  SetAnchoredPosition(anchored_ + offset * (Vec2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  size_delta_ += offset;
  SetAnchoredPosition(anchored_ + offset * pivot_);
}

void RectTransform::Stretch() {
  SetAnchors(Vec2(0.0f), Vec2(1.0f));
  SetOffsetMin(Vec2(0.0f));
  SetOffsetMax(Vec2(0.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int a = static_cast<int>(axis);
  const render::Rect parent = ParentRect();
  const float span = a == 0 ? parent.width : parent.height;
  // Solves the size formula for sizeDelta: in a parent 400 wide with anchors 0.25 and 0.75, a size
  // of 300 needs 300 - 200 = 100. No Write is needed, since size does not move the pivot; the rect
  // grows around it.
  size_delta_[a] = size - (anchor_max_[a] - anchor_min_[a]) * span;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int a = (edge == Edge::kTop || edge == Edge::kBottom) ? 1 : 0;
  const bool end = edge == Edge::kTop || edge == Edge::kRight;
  const float anchor = end ? 1.0f : 0.0f;
  const render::Rect parent = ParentRect();
  Sync(parent);
  anchor_min_[a] = anchor;
  anchor_max_[a] = anchor;
  size_delta_[a] = size;
  // The offset runs from the edge to the pivot, and is negative from the top or right. Inset 10,
  // size 50 and pivot 0.5 give 35 from the left edge and -35 from the right.
  anchored_[a] = end ? -inset - size * (1.0f - pivot_[a]) : inset + size * pivot_[a];
  Write(parent);
}

void RectTransform::ApplyLayout(const render::Rect& parent_rect) {
  // A root canvas's rect is placed by its canvas (Sync and Write leave it), and remembers nothing.
  if (root_canvas_.get() != nullptr) {
    laid_out_ = false;
    return;
  }
  // Laid out again in the same parent rect, unmoved and unchanged since, a rect would be written
  // exactly where it is: the inputs are compared to the bit, so skipping changes nothing.
  const LayoutInputs inputs = LayoutFrom(parent_rect);
  // Holding both the current local position and the last written one lets an outside move defeat
  // the skip. sizeDelta is absent because it does not affect where the pivot goes.
  if (laid_out_ && std::memcmp(&inputs, &last_layout_, sizeof inputs) == 0) return;
  Sync(parent_rect);
  Write(parent_rect);
  laid_out_ = true;
  // Taken again after Write, because Sync and Write may have changed the offset and both
  // positions; the earlier snapshot would then not match on the next pass.
  last_layout_ = LayoutFrom(parent_rect);
}

RectTransform::LayoutInputs RectTransform::LayoutFrom(const render::Rect& parent_rect) const {
  return {parent_rect, anchor_min_,          anchor_max_,   pivot_,
          anchored_,   LocalXY(transform()), written_local_};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  const render::Rect r = rect();
  const Mat4 m = transform().WorldMatrix();
  auto at = [&m](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.x, r.Top()), at(r.Right(), r.Top()), at(r.Right(), r.y)};
}

render::Rect RectTransform::ScreenBounds() const {
  const auto c = GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Rotation or a negative scale can put any corner at an extreme, so all four are compared.
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenCentre() const {
  const render::Rect r = rect();
  return Vec2(transform().TransformPoint(Vec3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f)));
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  return Vec2(transform().InverseTransformPoint(Vec3(screen, 0.0f)));
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    // Keeps climbing after a match, so with nested canvases the outermost one is returned.
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  }
  return found;
}

}  // namespace lb::ui
