// UiSystem: lays out, draws and routes the pointer for every canvas.
//
// Rules:
// - Layout (every frame in OnRender, and before a press is routed or a widget centre is served):
//   each root canvas is placed over the screen; content size fitters run children first, then
//   from the canvas down each rect is placed in its parent (anchoredPosition holds when the parent
//   changes), each layout group arranges its children, and each scroll view clamps its content
//   once its subtree is laid out. Inactive objects are not laid out. The fitters under each canvas
//   are listed once per shape of the tree (World::structureVersion), not searched for every frame.
// - Drawing (OnRender, into the renderer set with SetRenderer; the frame must already be begun by
//   whoever draws the 3D view, and is ended after the interface pass): root canvases by sort order,
//   each tree depth-first in child order, so later siblings draw on top of earlier ones and
//   children on top of their parent. Inactive objects, disabled graphics and subtrees at group
//   alpha 0 draw nothing. RectMask clips through SetClipRect2D. The pictures of hidden images
//   are handed to the renderer to paint ahead (Renderer::PaintAhead) whenever the tree's shape
//   changes, so a panel that appears later does not wait for its pictures.
// - Pointer routing (the input system's ui_press/ui_move/ui_release/ui_text hooks, filled by the
//   constructor): see pointer_handlers.h. A press on any raycast-target graphic is taken by the
//   interface, so the 3D collider behind it gets nothing, even when no widget reacts to it. A click
//   is a release over the same button that took the press. A press outside the focused input field
//   ends its edit; text events go to the focused field.
// - WidgetCentre serves the script command `click PATH`: the screen centre of the active widget at
//   that object path, or a reason (no such object, inactive, not a widget, covered by another).
// One UiSystem per engine; Current() is the most recent one alive. Add it to the engine after the
// InputSystem.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scoped_current.h"
#include "engine/input/input.h"
#include "engine/object/ref.h"
#include "engine/render/draw_2d.h"
#include "engine/runtime/engine_system.h"

namespace lb::render {
class Renderer;
}

namespace lb {
class GameObject;
class Component;
class World;
}  // namespace lb

namespace lb::ui {

class InputField;
class Canvas;

class UiSystem : public EngineSystem, public ScopedCurrent<UiSystem> {
 public:
  // Pointer moves up to this many canvas units from the press still count as a tap.
  static constexpr float kDragThreshold = 12.0f;

  // With `input`, fills its pointer routing (and clears it again when destroyed).
  explicit UiSystem(InputSystem* input = nullptr);
  ~UiSystem() override;

  void SetRenderer(render::Renderer* renderer) { renderer_ = renderer; }
  render::Renderer* renderer() const { return renderer_; }
  // Called with true when an input field takes focus and false when its edit ends.
  void SetTextInputHook(std::function<void(bool)> hook) { text_input_hook_ = std::move(hook); }

  void Layout();
  void Draw(render::Renderer& renderer);
  void OnRender() override;

  // Pointer events in screen pixels (what the routing hooks call).
  bool PointerDown(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position);
  void TextEvent(const InputEvent& event);

  // The object of the topmost raycast-target graphic under the point, or null.
  GameObject* Raycast(Vec2 position) const;
  std::optional<Vec2> WidgetCentre(std::string_view path, std::string& error);

  // A widget that takes a press now: active, interactable, and not covered at its centre.
  struct WidgetInfo {
    std::string path;   // from its root object, as `click` takes it
    std::string text;   // the first label with text in its subtree ("" when it has none)
    Vec2 centre{0.0f};  // screen pixels, origin bottom-left
  };
  // Every such widget, canvases in drawing order (bottom first), each tree depth-first.
  std::vector<WidgetInfo> InteractableWidgets();

  InputField* focused() const;
  // Moves the focus (null: none); the field losing it ends its edit.
  void SetFocus(InputField* field);

 private:
  void CancelGesture();
  // The content size fitters under a root canvas, in the order they run (cached per tree shape).
  const std::vector<SlotId>& FittersUnder(const Canvas& canvas);
  void FitContent(const Canvas& canvas);
  void PaintHiddenPicturesAhead(render::Renderer& renderer);

  InputSystem* input_ = nullptr;
  render::Renderer* renderer_ = nullptr;
  std::function<void(bool)> text_input_hook_;
  Ref<InputField> focused_;

  struct Gesture {
    bool active = false;
    bool dragging = false;
    Ref<Component> press;  // a UiPressHandler
    Ref<Component> drag;   // a UiDragHandler
    Vec2 press_position{0.0f};
    Vec2 last_position{0.0f};
  };
  Gesture gesture_;

  const World* fitters_world_ = nullptr;
  uint64_t fitters_version_ = 0;
  std::unordered_map<SlotId, std::vector<SlotId>> fitters_by_canvas_;

  const World* painted_ahead_world_ = nullptr;
  uint64_t painted_ahead_version_ = 0;
};

}  // namespace lb::ui
