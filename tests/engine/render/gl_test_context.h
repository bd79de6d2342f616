// A hidden window with a GL context for pixel tests, on SDL's offscreen driver unless the caller
// chose another. When no context can be made at all, tests skip with the reason.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/window/game_window.h"

namespace lb::test {

inline std::unique_ptr<window::GameWindow> OpenTestGlWindow(int width, int height,
                                                            std::string* error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  window::WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  return window::GameWindow::Open(options, error);
}

}  // namespace lb::test
