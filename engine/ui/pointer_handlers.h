// How widgets take the pointer from the UiSystem.
//
// A press goes to the topmost raycast-target graphic under the pointer; from that object up, the
// first enabled component that is a UiPressHandler and AcceptsPress() gets OnUiPress, then
// OnUiDrag on every move while held, and on release OnUiRelease (with whether the pointer is still
// over the handler's own subtree) — or OnUiCancel when a scroll view above takes the gesture over.
// The first UiDragHandler from the hit object up (a scroll view) takes a gesture once the pointer
// has moved more than the drag threshold, unless the press handler keeps its drags
// (KeepsDrags(), a slider). These are mix-ins of Components; positions are screen pixels.
#pragma once

#include "engine/core/math.h"

namespace lb::ui {

struct UiPointer {
  Vec2 position{0.0f};
  Vec2 press_position{0.0f};
  Vec2 delta{0.0f};  // since the previous event of this gesture
};

class UiPressHandler {
 public:
  virtual ~UiPressHandler() = default;
  virtual bool AcceptsPress() const = 0;
  virtual bool KeepsDrags() const { return false; }
  virtual void OnUiPress(const UiPointer& /*pointer*/) {}
  virtual void OnUiDrag(const UiPointer& /*pointer*/) {}
  virtual void OnUiRelease(const UiPointer& /*pointer*/, bool /*over*/) {}
  virtual void OnUiCancel() {}
};

class UiDragHandler {
 public:
  virtual ~UiDragHandler() = default;
  virtual bool AcceptsDrag() const = 0;
  virtual void OnUiBeginDrag(const UiPointer& /*pointer*/) {}
  virtual void OnUiDragMove(const UiPointer& /*pointer*/) {}
  virtual void OnUiEndDrag(const UiPointer& /*pointer*/) {}
};

}  // namespace lb::ui
