/*
 * Queues pointer, key and text input until the input phase, then turns it into per-frame flags,
 * calls on the interface hooks and pointer calls on components. A press is claimed by either the
 * interface or one picked object, and press_on_ui_ and pressed_ hold that choice until release, so
 * later moves and the release follow the press and not what is under the pointer. OnInput must run
 * once per frame before game code reads the flags, since it clears them first and then replays the
 * queue through Apply.
 */
#include "engine/input/input.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace lb {
namespace {
enum { kSendDown, kSendDrag, kSendUp };
}  // namespace

GameObject* InputSystem::pressedObject() const {
  return pressed_.get();
}

// Each component is looked up again through its Ref just before its call, so one that an earlier
// handler destroyed or disabled is skipped. The delta is measured from the last drag step, or from
// the press if there was none.
void InputSystem::SendToObject(GameObject* object, int what, const Vec2& position) {
  if (object == nullptr || !object->activeInHierarchy()) return;
  PointerEvent event;
  event.position = position;
  event.press_position = press_position_;
  event.delta = position - last_drag_position_;
  // Copy: a handler may add or remove components.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->components()) targets.emplace_back(c.get());
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    switch (what) {
      case kSendDown:
        c->OnPointerDown(event);
        break;
      case kSendDrag:
        c->OnPointerDrag(event);
        break;
      default:
        c->OnPointerUp(event);
        break;
    }
  }
}

void InputSystem::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::kPointerDown: {
      if (held_) break;  // one pointer
      held_ = true;
      down_this_frame_ = true;
      position_ = event.position;
      press_position_ = event.position;
      last_drag_position_ = event.position;
      press_on_ui_ = routing_.ui_press && routing_.ui_press(event.position);
      // Cleared before picking, so a press that hits nothing leaves no object from an earlier
      // press.
      pressed_.Reset();
      if (!press_on_ui_ && routing_.pick_collider) {
        if (GameObject* hit = routing_.pick_collider(event.position)) {
          pressed_ = hit->ref();
          SendToObject(hit, kSendDown, event.position);
        }
      }
      break;
    }
    case InputEventKind::kPointerMove:
      position_ = event.position;
      if (held_ && press_on_ui_ && routing_.ui_move) routing_.ui_move(event.position);
      break;
    case InputEventKind::kPointerUp: {
      if (!held_) break;
      held_ = false;
      up_this_frame_ = true;
      if (press_on_ui_) {
        // The release is delivered at position_, the place of the last press or move.
        if (routing_.ui_release) routing_.ui_release(position_);
      } else if (GameObject* target = pressed_.get()) {
        SendToObject(target, kSendUp, position_);
      }
      press_on_ui_ = false;
      pressed_.Reset();
      break;
    }
    case InputEventKind::kBack:
      back_this_frame_ = true;
      break;
    case InputEventKind::kText:
    case InputEventKind::kReturn:
    case InputEventKind::kBackspace:
      if (routing_.ui_text) routing_.ui_text(event);
      break;
  }
}

// The queue is swapped out first, so an event pushed by a handler waits for the next call and
// cannot disturb this loop.
void InputSystem::OnInput() {
  down_this_frame_ = false;
  up_this_frame_ = false;
  back_this_frame_ = false;
  std::vector<InputEvent> events;
  events.swap(queue_);
  bool dragged = false;
  for (const InputEvent& e : events) {
    // A move between press and release within one frame still counts as a drag step.
    if (e.kind == InputEventKind::kPointerUp && held_ && !press_on_ui_ && pressed_ && !dragged) {
      // Must run before Apply clears pressed_. With a press at x 10, a move to 30 and a release in
      // one frame, the object gets a drag with delta 20, then an up with delta 0.
      SendToObject(pressed_.get(), kSendDrag, position_);
      last_drag_position_ = position_;
      dragged = true;
    }
    Apply(e);
  }
  // A held pointer gives its drag even when it has not moved, with a delta of zero; dragged limits
  // this to one drag step per call.
  if (held_ && !press_on_ui_ && pressed_ && !dragged) {
    SendToObject(pressed_.get(), kSendDrag, position_);
    last_drag_position_ = position_;
  }
}

void InputSystem::OnApplicationPause(bool paused) {
  if (!paused) return;
  // Going to the background lets go of the pointer.
  queue_.clear();
  // Sent through Apply so that the interface or the pressed object still gets its release.
  if (held_) Apply(InputEvent{InputEventKind::kPointerUp, position_, {}});
}

namespace input {
bool PointerHeld() {
  return InputSystem::HasCurrent() && InputSystem::Current().pointerHeld();
}
bool PointerDown() {
  return InputSystem::HasCurrent() && InputSystem::Current().pointerDownThisFrame();
}
bool PointerUp() {
  return InputSystem::HasCurrent() && InputSystem::Current().pointerUpThisFrame();
}
Vec2 PointerPosition() {
  return InputSystem::HasCurrent() ? InputSystem::Current().pointerPosition() : Vec2(0.0f);
}
bool BackPressed() {
  return InputSystem::HasCurrent() && InputSystem::Current().backPressedThisFrame();
}
}  // namespace input

}  // namespace lb
