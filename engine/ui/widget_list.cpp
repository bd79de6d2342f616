// UiSystem::InteractableWidgets: what a script or a test can click right now.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace lb::ui {
namespace {

bool IsUnder(const GameObject* o, const GameObject* ancestor) {
  for (; o != nullptr; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Empty labels are passed over, so a blank one does not hide a later one with text.
std::string FirstLabel(const GameObject& o) {
  for (const Text* text : o.GetComponentsInChildren<Text>()) {
    if (!text->text().empty()) return text->text();
  }
  return {};
}

}  // namespace

std::vector<UiSystem::WidgetInfo> UiSystem::InteractableWidgets() {
  // The centres and raycasts below read the rects this sets.
  Layout();
  std::vector<WidgetInfo> out;
  std::vector<GameObject*> stack;
  for (Canvas* canvas : Canvas::RootCanvases()) {
    stack.assign(1, &canvas->gameObject());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Drops the subtree as well, as its children are never pushed.
      if (!o->activeInHierarchy()) continue;
      const Selectable* widget = o->GetComponent<Selectable>();
      if (widget != nullptr && widget->enabled() && widget->IsInteractable()) {
        if (const RectTransform* rect = o->GetComponent<RectTransform>()) {
          const Vec2 centre = rect->ScreenCentre();
          const GameObject* hit = Raycast(centre);
          // The same two-way test as in WidgetCentre, so a label inside the widget does not count
          // as covering it.
          if (hit != nullptr && (IsUnder(hit, o) || IsUnder(o, hit)))
            out.push_back({o->Path(), FirstLabel(*o), centre});
        }
      }
      const std::vector<GameObject*>& children = o->children();
      // Pushed in reverse because the stack gives back the last one first: children A, B, C go in
      // as C, B, A, and A's whole subtree is visited before B.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  return out;
}

}  // namespace lb::ui
