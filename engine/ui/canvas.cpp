/*
 * Fits root canvases to the current screen and lists them for drawing. One scale factor links
 * screen pixels and canvas units: it gives both the canvas size and the scale of the root's
 * Transform. PlaceOnScreen sets the rect's fields and the Transform together, and does nothing for
 * a nested canvas.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace lb::ui {

float Canvas::ScaleFactor() {
  const float sx = static_cast<float>(Screen::width()) / kReferenceWidth;
  const float sy = static_cast<float>(Screen::height()) / kReferenceHeight;
  // On a 1080 x 2400 screen the ratios are 1 and 1.25, so the scale is 1 and CanvasSize gives 1080
  // x 2400.
  return std::min(sx, sy);
}

Vec2 Canvas::CanvasSize() {
  const float s = ScaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject().parent(); p != nullptr; p = p->parent()) {
    if (p->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

RectTransform& Canvas::rectTransform() const {
  return RectOf(gameObject());
}

void Canvas::PlaceOnScreen() {
  if (!isRootCanvas()) return;
  const float s = ScaleFactor();
  RectTransform& rt = rectTransform();
  rt.root_canvas_ = Ref<Canvas>(this);
  rt.anchor_min_ = rt.anchor_max_ = rt.pivot_ = Vec2(0.5f);
  const Vec2 size = CanvasSize();
  rt.size_delta_ = size;
  Transform& t = transform();
  const Vec3 screen_centre(static_cast<float>(Screen::width()) * 0.5f,
                           static_cast<float>(Screen::height()) * 0.5f, 0.0f);
  t.SetPosition(screen_centre);
  t.SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  // World scale s whatever the parents are (root canvases are normally roots).
  const Vec3 parent_scale = gameObject().parent() != nullptr
                                ? gameObject().parent()->transform().lossyScale()
                                : Vec3(1.0f);
  // Dividing by the parent's scale cancels it: with s = 0.5 under a parent scaled by 2, the local
  // scale is 0.25 and the world scale is 0.5 again.
  t.SetLocalScale(Vec3(s / parent_scale.x, s / parent_scale.y, 1.0f / parent_scale.z));
  rt.anchored_ = Vec2(0.0f);
  // Read after SetPosition, so it holds the local position that the placement produced under the
  // parent.
  rt.written_local_ = Vec2(t.localPosition());
}

void Canvas::Awake() {
  PlaceOnScreen();
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  if (!World::HasCurrent()) return out;
  for (Canvas* c : World::Current().FindObjectsOfType<Canvas>()) {
    if (c->enabled() && c->isRootCanvas()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder() < b->sortOrder();
  });
  return out;
}

}  // namespace lb::ui
