/*
 * Converts the safe area from pixels to anchor fractions, with Refresh filtering out frames where
 * nothing changed.
 */
#include "game/flow/safe_area_panel.h"

#include "engine/object/game_object.h"
#include "engine/ui/screen.h"

namespace lb {

void SafeAreaPanel::Awake() {
  _panel = Ref<ui::RectTransform>(&ui::RectOf(gameObject()));
  Refresh();
}

render::Rect SafeAreaPanel::GetSafeArea() const {
  return ui::Screen::safeArea();
}

void SafeAreaPanel::Refresh() {
  const render::Rect area = GetSafeArea();
  if (area != _lastSafeArea) ApplySafeArea(area);
}

void SafeAreaPanel::ApplySafeArea(const render::Rect& r) {
  _lastSafeArea = r;
  ui::RectTransform* panel = _panel.get();
  if (panel == nullptr) return;
  const float w = static_cast<float>(ui::Screen::width());
  const float h = static_cast<float>(ui::Screen::height());
  // On a 1000 x 2000 screen, a safe area at (0, 100) sized 1000 x 1800 gives anchors (0, 0.05) and
  // (1, 0.95).
  panel->SetAnchors({r.x / w, r.y / h}, {(r.x + r.width) / w, (r.y + r.height) / h});
}

}  // namespace lb
