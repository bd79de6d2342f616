/*
 * Measures and arranges the children of layout groups, and sizes objects to their content.
 * PreferredSizeOf is the shared measure: it asks an object's graphics and groups, and a group asks
 * its children in turn, so nested groups are measured recursively. Arrange works in insets from
 * the left and top edges: it takes the padding off the rect, sizes the content, shares out the
 * room left over by the alignment, and then places each child. The measuring and arranging methods
 * use the same helpers for child sizes and column counts, which keeps their results in step.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace lb::ui {
namespace {

float CurrentSize(const RectTransform& rt, int axis) {
  const render::Rect r = rt.rect();
  return axis == 0 ? r.width : r.height;
}

// Places a child `inset` from the group's left (axis 0) or top (axis 1) edge with `size`.
void Place(RectTransform& child, int axis, float inset, float size) {
  // Insets grow rightwards and downwards, so on the vertical axis a larger inset puts the child
  // lower.
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::kLeft : Edge::kTop, inset, size);
}

}  // namespace

float PreferredSizeOf(GameObject& object, Axis axis) {
  if (const auto* e = object.GetComponent<LayoutElement>(); e != nullptr && e->enabled()) {
    const float v = axis == Axis::kHorizontal ? e->preferredWidth() : e->preferredHeight();
    // An enabled LayoutElement wins outright, even over larger graphics; 0 counts as a set size,
    // and only a negative value falls through.
    if (v >= 0.0f) return v;
  }
  // The largest preferred size of the enabled graphics and layout groups (the order does not
  // change a maximum). The lists are asked for at each step: measuring may add a missing rect.
  float best = 0.0f;
  for (size_t i = 0; i < object.ComponentsOfType<Graphic>().size(); ++i) {
    Graphic* g = object.ComponentsOfType<Graphic>()[i];
    if (g->enabled()) best = std::max(best, g->PreferredSize(axis));
  }
  for (size_t i = 0; i < object.ComponentsOfType<LayoutGroup>().size(); ++i) {
    LayoutGroup* l = object.ComponentsOfType<LayoutGroup>()[i];
    if (l->enabled()) best = std::max(best, l->PreferredSize(axis));
  }
  return best;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* child : gameObject().children()) {
    // Tests the child's own active flag, not that of its parents, so a group can be measured while
    // an object above it is inactive.
    if (child->IsDestroyed() || !child->activeSelf()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    if (const auto* e = child->GetComponent<LayoutElement>();
        e != nullptr && e->enabled() && e->ignoreLayout()) {
      continue;
    }
    out.push_back(rt);
  }
  return out;
}

// ---- Horizontal / vertical -------------------------------------------------------------------

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis) const {
  // With control on, the group decides the size from the child's content; with it off, the child's
  // present rect is taken as given.
  return control_[axis] ? PreferredSizeOf(child.gameObject(), static_cast<Axis>(axis))
                        : CurrentSize(child, axis);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(Axis axis) {
  const int a = static_cast<int>(axis);
  const std::vector<RectTransform*> children = LayoutChildren();
  float total = 0.0f;
  // Along the group's axis sizes and gaps add up; across it the largest child decides. Children of
  // 50, 70 and 30 with spacing 10 need 170 along and, if those were their cross sizes, 70 across,
  // plus padding.
  if (a == axis_) {
    for (RectTransform* c : children) total += ChildSize(*c, a);
    // The guard matters because size() is unsigned: with no children, size() - 1 would wrap to a
    // huge number.
    if (!children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
  } else {
    for (RectTransform* c : children) total = std::max(total, ChildSize(*c, a));
  }
  return total + PaddingAlong(a);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  const std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  const render::Rect r = RectOf(gameObject()).rect();
  const int along = axis_;
  const int across = 1 - axis_;
  const float inner_along = (along == 0 ? r.width : r.height) - PaddingAlong(along);
  const float inner_across = (across == 0 ? r.width : r.height) - PaddingAlong(across);
  const Vec2 align = AnchorFractions(childAlignment());  // x: left..right, y: top..bottom
  const float align_along = align[along];
  const float align_across = align[across];
  const float start_along = along == 0 ? padding().left : padding().top;
  const float start_across = across == 0 ? padding().left : padding().top;

  std::vector<float> sizes;
  sizes.reserve(children.size());
  float total = spacing_ * static_cast<float>(children.size() - 1);
  for (RectTransform* c : children) {
    sizes.push_back(ChildSize(*c, along));
    total += sizes.back();
  }
  float extra = 0.0f;
  if (expand_[along] && total < inner_along) {
    // The free room is split equally whatever the children's sizes: with 300 inside and a total of
    // 240 for three children, each slot gains 20.
    extra = (inner_along - total) / static_cast<float>(children.size());
    // The slots now fill the whole inner length, so the alignment below has nothing left to shift.
    total = inner_along;
  }
  // Content longer than the inner length gives a negative remainder; the clamp keeps it starting
  // at the padding and running over the far end.
  float pos = start_along + std::max(0.0f, inner_along - total) * align_along;
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform& c = *children[i];
    const float slot = sizes[i] + extra;
    // A controlled child grows to fill its slot; an uncontrolled one keeps its size and is aligned
    // inside the slot.
    const float size = control_[along] ? slot : sizes[i];
    // Across first: the child's preferred height may depend on its width.
    float cross;
    if (control_[across]) {
      cross = expand_[across] ? inner_across
                              : PreferredSizeOf(c.gameObject(), static_cast<Axis>(across));
    } else {
      cross = CurrentSize(c, across);
    }
    Place(c, along, pos + (slot - size) * align_along, size);
    // This offset is not clamped: a child 120 across in an inner 100, aligned to the middle,
    // starts 10 before the padding edge.
    Place(c, across, start_across + (inner_across - cross) * align_across, cross);
    pos += slot + spacing_;
  }
}

// ---- Grid -----------------------------------------------------------------------------------

int GridLayoutGroup::Columns(int count) const {
  // Callers divide by this count, so a fixed value has to be at least 1.
  if (constraint_ == Constraint::kFixedColumnCount) return constraint_count_;
  const float width = RectOf(gameObject()).rect().width - PaddingAlong(0);
  // n columns need n cells but only n - 1 gaps, so one spacing is added to the width before
  // dividing. With width 320, cells of 100 and spacing 10, 330 / 110 gives 3. The small addition
  // keeps rounding error from losing a column that just fits, and the lower bound on the divisor
  // prevents division by zero.
  const int fit = static_cast<int>(
      std::floor((width + spacing_.x + 1e-3f) / std::max(cell_size_.x + spacing_.x, 1e-3f)));
  // No more columns than children, but at least one, even when the rect is narrower than a cell.
  return std::max(1, std::min(fit, std::max(count, 1)));
}

float GridLayoutGroup::PreferredSize(Axis axis) {
  const int count = static_cast<int>(LayoutChildren().size());
  const int cols = Columns(count);
  // Rounds up, so a partly filled last row counts: 7 children in 3 columns give 9 / 3 = 3 rows.
  const int rows = count == 0 ? 0 : (count + cols - 1) / cols;
  if (axis == Axis::kHorizontal) {
    // An empty grid still counts as one column wide, while its height below is only the padding.
    const int used = std::min(cols, std::max(count, 1));
    return PaddingAlong(0) + cell_size_.x * static_cast<float>(used) +
           spacing_.x * static_cast<float>(used - 1);
  }
  if (rows == 0) return PaddingAlong(1);
  return PaddingAlong(1) + cell_size_.y * static_cast<float>(rows) +
         spacing_.y * static_cast<float>(rows - 1);
}

void GridLayoutGroup::Arrange() {
  const std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  const int cols = Columns(count);
  const int rows = (count + cols - 1) / cols;
  // With a fixed column count above the number of children, only the columns in use are aligned as
  // a block.
  const int used_cols = std::min(cols, count);
  const render::Rect r = RectOf(gameObject()).rect();
  const Vec2 block(
      cell_size_.x * static_cast<float>(used_cols) + spacing_.x * static_cast<float>(used_cols - 1),
      cell_size_.y * static_cast<float>(rows) + spacing_.y * static_cast<float>(rows - 1));
  const Vec2 inner(r.width - PaddingAlong(0), r.height - PaddingAlong(1));
  const Vec2 align = AnchorFractions(childAlignment());
  const float x0 = padding().left + std::max(0.0f, inner.x - block.x) * align.x;
  const float y0 = padding().top + std::max(0.0f, inner.y - block.y) * align.y;
  for (int i = 0; i < count; ++i) {
    // Cells fill row by row in child order: with 3 columns, index 4 lands in column 1 of row 1,
    // both counted from 0.
    const int col = i % cols;
    const int row = i / cols;
    Place(*children[static_cast<size_t>(i)], 0,
          x0 + static_cast<float>(col) * (cell_size_.x + spacing_.x), cell_size_.x);
    Place(*children[static_cast<size_t>(i)], 1,
          y0 + static_cast<float>(row) * (cell_size_.y + spacing_.y), cell_size_.y);
  }
}

// ---- Fitter ---------------------------------------------------------------------------------

void ContentSizeFitter::Fit() {
  RectTransform& rt = RectOf(gameObject());
  // Width is set before height is measured, because a preferred height can depend on it: a grid
  // with flexible columns works out its rows from the current rect width.
  if (horizontal_ == FitMode::kPreferredSize) {
    rt.SetSizeWithCurrentAnchors(Axis::kHorizontal,
                                 PreferredSizeOf(gameObject(), Axis::kHorizontal));
  }
  if (vertical_ == FitMode::kPreferredSize) {
    rt.SetSizeWithCurrentAnchors(Axis::kVertical, PreferredSizeOf(gameObject(), Axis::kVertical));
  }
}

}  // namespace lb::ui
