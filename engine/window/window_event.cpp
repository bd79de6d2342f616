/*
 * Maps event types to fixed lower-case names, returned as string literals that the caller need not
 * free.
 */
#include "engine/window/window_event.h"

namespace lb::window {

const char* WindowEventName(WindowEventType type) {
  // There is no default case, so compilers can warn when a new event type lacks a name; a value
  // outside the enum falls through to "unknown".
  switch (type) {
    case WindowEventType::kPointerDown:
      return "pointer_down";
    case WindowEventType::kPointerMove:
      return "pointer_move";
    case WindowEventType::kPointerUp:
      return "pointer_up";
    case WindowEventType::kBack:
      return "back";
    case WindowEventType::kTextInput:
      return "text";
    case WindowEventType::kBackspace:
      return "backspace";
    case WindowEventType::kReturn:
      return "return";
    case WindowEventType::kBackground:
      return "background";
    case WindowEventType::kForeground:
      return "foreground";
    case WindowEventType::kResize:
      return "resize";
    case WindowEventType::kQuit:
      return "quit";
  }
  return "unknown";
}

}  // namespace lb::window
