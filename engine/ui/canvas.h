// Canvas: the root of an interface tree, drawn over the 3D view in screen space.
//
// Rules:
// - The reference resolution is 1080 x 1920 (portrait). The match rule is "expand": the scale
//   factor is min(screen width / 1080, screen height / 1920), so the whole reference canvas always
//   fits on the screen and a screen of another aspect ratio gets extra room on one axis (a tall
//   phone is taller than 1920 canvas units, a landscape window is wider than 1080). Sizes and
//   positions under the canvas are canvas units; one unit is `scaleFactor()` screen pixels.
// - A root canvas (no Canvas above it) fills the screen: its Transform is placed at the screen's
//   centre with scale (s, s, 1), so children's world positions come out in screen pixels. Root
//   canvases should be root objects. A Canvas under another canvas is drawn as part of it (its sort
//   order is ignored).
// - Root canvases draw in ascending sortOrder (ties: in creation order); higher sort
//   orders are on top and take pointer presses first.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace lb::ui {

class RectTransform;

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  int sortOrder() const { return sort_order_; }
  void SetSortOrder(int order) { sort_order_ = order; }

  // Screen pixels per canvas unit for the current screen.
  static float ScaleFactor();
  // The canvas's size in canvas units for the current screen.
  static Vec2 CanvasSize();

  bool isRootCanvas() const;
  RectTransform& rectTransform() const;
  // Places the Transform over the current screen (the layout pass calls it every frame).
  void PlaceOnScreen();

  // Enabled root canvases in drawing order (bottom first).
  static std::vector<Canvas*> RootCanvases();

 protected:
  void Awake() override;

 private:
  int sort_order_ = 0;
};

}  // namespace lb::ui
