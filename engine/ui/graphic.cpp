/*
 * Tests a local point against the rect; points on the edges count as hits.
 */
#include "engine/ui/graphic.h"

namespace lb::ui {

bool Graphic::HitTest(Vec2 local) const {
  const render::Rect r = rectTransform().rect();
  return local.x >= r.x && local.x <= r.Right() && local.y >= r.y && local.y <= r.Top();
}

}  // namespace lb::ui
