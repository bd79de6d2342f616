// What the window reports each frame, as plain values for the engine's input and app layers.
//
// Pointer positions are drawable pixels with the origin at the BOTTOM-left (SDL's y is flipped
// here, once). Mouse and the first touch finger both become the single pointer; further fingers
// are ignored. Escape is the device back key. Text and the editing keys only arrive while text
// input is on (GameWindow::StartTextInput).
#pragma once

#include <string>

#include "engine/core/math.h"

namespace lb::window {

enum class WindowEventType {
  kPointerDown,
  kPointerMove,  // while held or not; `pressed` tells which
  kPointerUp,
  kBack,
  kTextInput,  // `text` holds UTF-8
  kBackspace,
  kReturn,
  kBackground,  // focus lost or minimised
  kForeground,  // focus gained or restored
  kResize,      // `width` x `height` is the new drawable size in pixels
  kQuit,
};

struct WindowEvent {
  WindowEventType type = WindowEventType::kQuit;
  Vec2 position{0.0f};
  bool pressed = false;
  bool from_touch = false;
  std::string text;
  int width = 0;
  int height = 0;
};

const char* WindowEventName(WindowEventType type);

}  // namespace lb::window
