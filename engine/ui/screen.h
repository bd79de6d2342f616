// Screen: the size of the screen (or window) in pixels and its safe area, as the interface sees it.
//
// One process-wide value. The app sets the size when the window opens or resizes, and the safe
// area when the platform reports one (notches, rounded corners); tests set both freely. Setting
// the size resets the safe area to the whole screen. Every change that alters a value bumps the
// revision, so a reader can tell cheaply that something changed. Sizes are at least 1 pixel.
#pragma once

#include <cstdint>

#include "engine/render/draw_2d.h"

namespace lb::ui {

class Screen {
 public:
  static int width();
  static int height();
  // Pixels, origin bottom-left; within the screen.
  static render::Rect safeArea();
  static uint64_t revision();

  // Sizes below 1 are raised to 1.
  static void SetSize(int width, int height);
  // Clipped to the screen; an empty result falls back to the whole screen.
  static void SetSafeArea(const render::Rect& area);
  // Back to 1080 x 1920 with the whole screen safe (for tests).
  static void Reset();
};

}  // namespace lb::ui
