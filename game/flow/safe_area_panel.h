// SafeAreaPanel: keeps an interface panel inside the screen's safe area (clear of notches and
// rounded corners).
//
// When created it takes its own rect as `_panel` and refreshes; it refreshes again every frame.
// A refresh reads the safe area and re-anchors the panel only when its x, y, width or height
// differ from the last one applied (`_lastSafeArea`, all zero at first): the lower-left anchor
// becomes the safe area's lower-left corner and the upper-right anchor its upper-right corner, as
// fractions of the screen in pixels. Offsets are left as they are (normally zero, so the panel
// fills the safe area exactly).
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/draw_2d.h"
#include "engine/ui/rect_transform.h"

namespace lb {

class SafeAreaPanel : public Component {
 public:
  void Refresh();
  void ApplySafeArea(const render::Rect& r);
  // The screen's safe area in pixels (origin bottom-left).
  render::Rect GetSafeArea() const;

  const render::Rect& lastSafeArea() const { return _lastSafeArea; }

 protected:
  void Awake() override;
  void Update() override { Refresh(); }

 private:
  Ref<ui::RectTransform> _panel;
  render::Rect _lastSafeArea{};
};

}  // namespace lb
