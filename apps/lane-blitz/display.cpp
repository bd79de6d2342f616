/*
 * Builds the Display for a run from the parsed options. A headless run gets the null renderer and
 * a fixed default size; otherwise a window is opened first and an OpenGL renderer second, either
 * of which can fail with a message. StartUp tells failure by the missing renderer.
 */
#include "apps/lane-blitz/display.h"

#include "apps/lane-blitz/platform.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"

namespace lb::app {
namespace {

constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;

}  // namespace

Display OpenDisplay(const CommandLine& options, std::string& error) {
  Display display;
  if (options.headless) {
    display.width = options.screen_width > 0 ? options.screen_width : kHeadlessWidth;
    display.height = options.screen_height > 0 ? options.screen_height : kHeadlessHeight;
    display.renderer = std::make_unique<render::NullRenderer>();
    return display;
  }
  // The same options decide the window's depth buffer and create the renderer, so the two match.
  const render::GlRendererOptions gl_options;
  window::WindowOptions window_options;
  if (options.screen_width > 0) window_options.width = options.screen_width;
  if (options.screen_height > 0) window_options.height = options.screen_height;
  window_options.depth_buffer = render::WindowWantsDepth(gl_options);
  window_options.focus_loss_is_background = kFocusLossIsBackground;
  std::string why;
  display.window = window::GameWindow::Open(window_options, &why);
  if (!display.window) {
    error = "cannot open the game window: " + why;
    return display;
  }
  display.renderer = render::CreateGlRenderer(gl_options, &why);
  if (!display.renderer) {
    error = "cannot start OpenGL: " + why;
    return display;
  }
  // The layout size is read back from the open window, not taken from the request, and the
  // renderer is given the same numbers.
  const window::DrawableSize size = display.window->Size();
  display.width = size.width;
  display.height = size.height;
  render::SetGlOutputSize(*display.renderer, display.width, display.height);
  return display;
}

}  // namespace lb::app
