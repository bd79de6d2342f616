// A hidden window with a GL context for pixel tests, on SDL's offscreen driver unless the caller
// chose another, with a depth buffer unless asked otherwise. When no context can be made at all,
// tests skip with the reason.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/window/game_window.h"

namespace lb::test {

inline std::unique_ptr<window::GameWindow> OpenTestGlWindow(int width, int height,
                                                            std::string* error,
                                                            bool depth_buffer = true) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  window::WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  options.depth_buffer = depth_buffer;
  return window::GameWindow::Open(options, error);
}

}  // namespace lb::test
