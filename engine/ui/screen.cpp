/*
 * Holds one shared record of screen size, safe area and a change counter, created on first use.
 * The setters normalise their input and raise the counter only when the stored result differs;
 * Reset always raises it.
 */
#include "engine/ui/screen.h"

#include <algorithm>

namespace lb::ui {
namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  render::Rect safe{0.0f, 0.0f, 1080.0f, 1920.0f};
  uint64_t revision = 1;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

render::Rect WholeScreen() {
  return {0.0f, 0.0f, static_cast<float>(State().width), static_cast<float>(State().height)};
}

}  // namespace

int Screen::width() {
  return State().width;
}
int Screen::height() {
  return State().height;
}
render::Rect Screen::safeArea() {
  return State().safe;
}
uint64_t Screen::revision() {
  return State().revision;
}

void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  width = std::max(width, 1);
  height = std::max(height, 1);
  // The safe area is tested too, so repeating the same size still discards a custom safe area.
  if (s.width == width && s.height == height && s.safe == WholeScreen()) return;
  s.width = width;
  s.height = height;
  // Has to follow the two assignments, since WholeScreen reads the stored size.
  s.safe = WholeScreen();
  ++s.revision;
}

void Screen::SetSafeArea(const render::Rect& area) {
  ScreenState& s = State();
  // Edges are clamped rather than the width, so x -20 with width 100 becomes 0 to 80.
  const float x0 = std::clamp(area.x, 0.0f, static_cast<float>(s.width));
  const float y0 = std::clamp(area.y, 0.0f, static_cast<float>(s.height));
  const float x1 = std::clamp(area.Right(), 0.0f, static_cast<float>(s.width));
  const float y1 = std::clamp(area.Top(), 0.0f, static_cast<float>(s.height));
  render::Rect clipped{x0, y0, x1 - x0, y1 - y0};
  if (clipped.width <= 0.0f || clipped.height <= 0.0f) clipped = WholeScreen();
  if (clipped == s.safe) return;
  s.safe = clipped;
  ++s.revision;
}

void Screen::Reset() {
  // Carried over so that a reader holding an older revision still sees a change.
  const uint64_t revision = State().revision;
  State() = ScreenState{};
  State().revision = revision + 1;
}

}  // namespace lb::ui
