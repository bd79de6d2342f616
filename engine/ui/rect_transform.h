// RectTransform: the rectangle of an interface object, placed by anchors inside its parent's.
//
// Rules:
// - The parent's rect (in the parent's local units, relative to its pivot) gives two anchor points,
//   anchorMin and anchorMax, as fractions of it. The rect's size is the span between the anchors
//   plus sizeDelta; its pivot (a fraction of its own rect) sits at the point between the anchors
//   picked by the pivot, plus anchoredPosition. offsetMin/offsetMax are the distances of the
//   lower-left and upper-right corners from their anchors.
// - The object's Transform is the truth for where the pivot is: its local position is the pivot
//   relative to the parent's pivot, so its world position is the pivot in screen pixels (z = 0
//   unless set). anchoredPosition and the Transform stay consistent both ways: setting one moves
//   the other at once, and when game code or a tween moves the Transform, anchoredPosition is read
//   back from it. When the parent's rect changes (the screen resizes), the layout pass keeps
//   anchoredPosition and moves the Transform.
// - A fresh RectTransform has anchors and pivot at the centre, size 100 x 100, anchoredPosition 0
//   (unless its Transform was placed before first use, e.g. by Instantiate at a position).
// - Under a root Canvas the canvas's own rect is the screen in canvas units (see canvas.h).
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/render/draw_2d.h"

namespace lb::ui {

class Canvas;

enum class Axis { kHorizontal = 0, kVertical = 1 };
enum class Edge { kLeft, kRight, kTop, kBottom };

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchor_min_; }
  Vec2 anchorMax() const { return anchor_max_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return size_delta_; }
  Vec2 anchoredPosition() const;
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;

  // Each setter keeps the other values as they are (anchoredPosition and sizeDelta stay when the
  // anchors or the pivot change, so the rect may move).
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v) { size_delta_ = v; }
  void SetAnchoredPosition(Vec2 v);
  void SetAnchoredPositionX(float x);
  void SetAnchoredPositionY(float y);
  // Moves one corner and keeps the other where it is.
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Fills the parent: anchors 0..1, offsets 0.
  void Stretch();

  // The rect in local units, relative to the pivot (x, y is the lower-left corner).
  render::Rect rect() const;
  // The same, inside a parent rect given by the caller (the layout pass walks down with it).
  render::Rect RectIn(const render::Rect& parent_rect) const;
  // The parent's rect in the parent's local units (empty when the parent is not a rect).
  render::Rect ParentRect() const;
  // Makes the size along `axis` `size`, whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one edge of the parent and places the rect `inset` from it with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // In screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners() const;
  // The smallest screen rect holding the four corners.
  render::Rect ScreenBounds() const;
  Vec2 ScreenCentre() const;
  // The screen point in this rect's local units (relative to the pivot).
  Vec2 ScreenToLocal(Vec2 screen) const;

  // The root canvas this rect belongs to (its own, or the nearest root up the parents); may be
  // null.
  Canvas* canvas() const;

  // Layout pass (UiSystem): places the Transform from the anchors inside `parent_rect`.
  void ApplyLayout(const render::Rect& parent_rect);

 private:
  friend class Canvas;

  Vec2 AnchorReference(const render::Rect& parent) const;
  // Reads anchoredPosition back from the Transform when something else moved it.
  void Sync(const render::Rect& parent) const;
  void Write(const render::Rect& parent);

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 size_delta_{100.0f, 100.0f};
  mutable Vec2 anchored_{0.0f};
  // The local position last written (or read); a different one means the Transform was moved.
  mutable Vec2 written_local_{0.0f};
  Ref<Canvas> root_canvas_;  // set by a root Canvas on its own object
  // What the last layout pass placed this rect from, and left it at (compared to the bit).
  struct LayoutInputs {
    render::Rect parent;
    Vec2 anchor_min, anchor_max, pivot, anchored, local, written_local;
  };
  LayoutInputs LayoutFrom(const render::Rect& parent_rect) const;
  LayoutInputs last_layout_{};
  bool laid_out_ = false;
};

// The object's RectTransform, added (with defaults) when missing.
RectTransform& RectOf(GameObject& object);

}  // namespace lb::ui
