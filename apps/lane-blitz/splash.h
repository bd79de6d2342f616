// The first picture in the window, while the content is painted and the sounds are made (a quarter
// of a second or so): the game's name over the night sky, so the window is never blank.
//
// It is painted on the CPU and drawn as one picture over the whole frame, so the renderer builds
// one simple shader program for it, not the sky's and the text's (a software driver takes tens of
// milliseconds for each, and the first scene builds them anyway). The title sits where the launch
// scene puts it (two lines near the top of the 1080 x 1920 canvas, scaled to fit the screen), so
// the picture only gains its backdrop when the scene arrives.
#pragma once

#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/window/game_window.h"

namespace lb::app {

// Paints the picture at `width` x `height` pixels and shows it.
void ShowSplash(render::Renderer& renderer, window::GameWindow& window, const render::Font& bold,
                int width, int height);

}  // namespace lb::app
