// Input: the single pointer, the back key and typed text, as the game reads them, and the routing
// of pointer presses.
//
// Events (from the window, or from a script) are queued with Push and applied in the input phase of
// the frame, in order. Routing of a press: first to the user interface (the topmost interactable
// widget under the pointer takes it), otherwise by a camera ray to the nearest collider, whose
// object then gets OnPointerDown, an OnPointerDrag every frame while the pointer is held (moved or
// not), and OnPointerUp on release, wherever the pointer is then. Positions are screen pixels,
// origin bottom-left. One pointer; the device back key is Escape on the desktop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scoped_current.h"
#include "engine/object/ref.h"
#include "engine/runtime/engine_system.h"

namespace lb {

class GameObject;

enum class InputEventKind {
  kPointerDown,
  kPointerMove,
  kPointerUp,
  kBack,
  kText,
  kReturn,
  kBackspace
};

struct InputEvent {
  InputEventKind kind = InputEventKind::kPointerMove;
  Vec2 position{0.0f};
  std::string text;
};

// What the user interface and the 3D scene offer the router. Each is optional.
struct PointerRouting {
  // The interface takes the press when a widget is under the pointer (returns true).
  std::function<bool(Vec2)> ui_press;
  std::function<void(Vec2)> ui_move;
  std::function<void(Vec2)> ui_release;
  // The object whose collider the camera ray through the pointer hits first, or null.
  std::function<GameObject*(Vec2)> pick_collider;
  // Typed text and editing keys go to the focused input field.
  std::function<void(const InputEvent&)> ui_text;
};

// Current() is the most recently made input system that still exists.
class InputSystem : public EngineSystem, public ScopedCurrent<InputSystem> {
 public:
  void Push(InputEvent event) { queue_.push_back(std::move(event)); }
  PointerRouting& routing() { return routing_; }

  // State for this frame.
  bool pointerHeld() const { return held_; }
  bool pointerDownThisFrame() const { return down_this_frame_; }
  bool pointerUpThisFrame() const { return up_this_frame_; }
  Vec2 pointerPosition() const { return position_; }
  bool backPressedThisFrame() const { return back_this_frame_; }
  // The object that took the current press through its collider, if any.
  GameObject* pressedObject() const;

  void OnInput() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Apply(const InputEvent& event);
  void SendToObject(GameObject* object, int what, const Vec2& position);

  std::vector<InputEvent> queue_;
  PointerRouting routing_;
  bool held_ = false;
  bool down_this_frame_ = false;
  bool up_this_frame_ = false;
  bool back_this_frame_ = false;
  bool press_on_ui_ = false;
  Vec2 position_{0.0f};
  Vec2 press_position_{0.0f};
  Vec2 last_drag_position_{0.0f};
  ObjectRef pressed_;
};

// Shorthands for game code.
namespace input {
bool PointerHeld();
bool PointerDown();
bool PointerUp();
Vec2 PointerPosition();
bool BackPressed();
}  // namespace input

}  // namespace lb
