// Layout groups and the content size fitter: automatic placing and sizing of children.
//
// Rules, applied by the UiSystem's layout pass every frame, parents before children:
// - A layout group places its active children that have a RectTransform (and no LayoutElement
//   with ignoreLayout), in sibling order, inside its rect less the padding. It anchors each child
//   to its own top-left corner, so a child's anchors, anchoredPosition and sizeDelta are the
//   group's to write.
// - Horizontal/Vertical: children in a row (left to right) or a column (top to bottom) with
//   `spacing` between them. Along the axis a child's size is its preferred size when the group
//   controls that size, otherwise its current size; with childForceExpand the free space is shared
//   out equally (growing controlled children, widening the slots of the others). Across the axis a
//   controlled child gets the full inner size when force-expanded, otherwise its preferred size.
//   childAlignment places the whole row in the free space and each child within its slot.
// - Grid: fixed-size cells in rows from the upper-left corner, left to right then down, with
//   `spacing` between cells; the number of columns is constraintCount with kFixedColumnCount,
//   otherwise as many as fit the width (at least one). childAlignment places the block of cells.
// - Preferred size of a group: what its children need plus the padding (a grid with flexible
//   columns prefers as many columns as fit its current width).
// - ContentSizeFitter sets its own rect's width and/or height to the object's preferred size
//   (a Text's text size, an Image's sprite, a layout group's content, a LayoutElement's override).
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace lb::ui {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class LayoutGroup : public Component {
 public:
  const Padding& padding() const { return padding_; }
  void SetPadding(const Padding& p) { padding_ = p; }
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }

  virtual float PreferredSize(Axis axis) = 0;
  // Places and sizes the children inside the current rect.
  virtual void Arrange() = 0;

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  float PaddingAlong(int axis) const {
    return axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  }

 private:
  Padding padding_{};
  TextAnchor alignment_ = TextAnchor::kUpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlSize(bool width, bool height) { control_[0] = width, control_[1] = height; }
  bool childForceExpandWidth() const { return expand_[0]; }
  bool childForceExpandHeight() const { return expand_[1]; }
  void SetChildForceExpand(bool width, bool height) { expand_[0] = width, expand_[1] = height; }

  float PreferredSize(Axis axis) override;
  void Arrange() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

 private:
  float ChildSize(RectTransform& child, int axis) const;

  int axis_;  // 0 horizontal, 1 vertical
  float spacing_ = 0.0f;
  bool control_[2] = {false, false};
  bool expand_[2] = {false, false};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { kFlexible, kFixedColumnCount };

  Vec2 cellSize() const { return cell_size_; }
  void SetCellSize(Vec2 size) { cell_size_ = size; }
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
  Constraint constraint() const { return constraint_; }
  int constraintCount() const { return constraint_count_; }
  void SetConstraint(Constraint c, int count = 1) {
    constraint_ = c;
    constraint_count_ = count < 1 ? 1 : count;
  }

  // Columns for `count` cells at the current width.
  int Columns(int count) const;
  float PreferredSize(Axis axis) override;
  void Arrange() override;

 private:
  Vec2 cell_size_{100.0f, 100.0f};
  Vec2 spacing_{0.0f};
  Constraint constraint_ = Constraint::kFlexible;
  int constraint_count_ = 2;
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { kUnconstrained, kPreferredSize };

  FitMode horizontalFit() const { return horizontal_; }
  FitMode verticalFit() const { return vertical_; }
  void SetHorizontalFit(FitMode m) { horizontal_ = m; }
  void SetVerticalFit(FitMode m) { vertical_ = m; }

  // Sizes the rect now (the layout pass calls it every frame).
  void Fit();

 private:
  FitMode horizontal_ = FitMode::kUnconstrained;
  FitMode vertical_ = FitMode::kUnconstrained;
};

// The preferred size of an object along an axis, as layout groups and fitters read it.
float PreferredSizeOf(GameObject& object, Axis axis);

}  // namespace lb::ui
