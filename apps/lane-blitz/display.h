// Where the program draws, by mode: a window with an OpenGL renderer, or (headless) the null
// renderer and no window. The size is the screen in pixels the game lays itself out for.
#pragma once

#include <memory>
#include <string>

#include "apps/lane-blitz/command_line.h"
#include "engine/render/renderer.h"
#include "engine/window/game_window.h"

namespace lb::app {

struct Display {
  std::unique_ptr<window::GameWindow> window;  // null headless
  std::unique_ptr<render::Renderer> renderer;  // made after the window, goes before it
  int width = 0;
  int height = 0;
};

// Opens the display for the options' mode and screen size. On failure the display has no renderer
// and `error` says why.
Display OpenDisplay(const CommandLine& options, std::string& error);

}  // namespace lb::app
