// The first picture in the window, while the content is painted and the sounds are made (a quarter
// of a second or so): the game's name over the night sky, so the window is never blank.
#pragma once

#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/window/game_window.h"

namespace lb::app {

// Draws the picture at `width` x `height` pixels and shows it.
void ShowSplash(render::Renderer& renderer, window::GameWindow& window, const render::Font& bold,
                int width, int height);

}  // namespace lb::app
