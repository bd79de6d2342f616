// Small pieces the dialog templates share: binding a button to an operation of a component, the
// check mark badge, the gold outline frame and a settings switch row.
#pragma once

#include <string>

#include "engine/object/ref.h"
#include "engine/ui/ui_factory.h"

namespace lb::content {

// Clicking `button` runs `operation` on `component` while it exists.
template <class T, class Owner>
void BindClick(ui::Button& button, T& component, void (Owner::*operation)()) {
  const Ref<T> ref(&component);
  button.onClick().AddListener([ref, operation] {
    if (T* c = ref.get()) (c->*operation)();
  });
}

// A check mark badge of `size` under `parent`, anchored at `anchor` of it; takes no presses.
GameObject* CheckMarkBadge(World& w, GameObject* parent, float size, Vec2 anchor, Vec2 offset);
// A gold frame filling `parent`; takes no presses.
GameObject* OutlineFrame(World& w, GameObject* parent);

// A settings row: its caption on the left and a switch button ("Switch") on the right, at `y`
// from the panel's centre. Returns the switch's image.
ui::Image& SwitchRow(World& w, GameObject* panel, std::string name, std::string caption, float y,
                     ui::Button** button);

}  // namespace lb::content
