// The game's desktop window: SDL2 with an OpenGL context, and its events as WindowEvents.
//
// Portrait by default (540 x 960), resizable, titled "Lane Blitz". The context is OpenGL 3.3 core;
// when that is refused, OpenGL ES 3.0. With `depth_buffer` a 24-bit depth buffer is asked for (so
// a renderer drawing the 3D view at the window's own resolution can draw straight into it) and done
// without where it is refused; a renderer drawing its 3D view into a target of its own (a render
// scale below 1) is better off without one, since a software rasteriser then takes its cheaper
// paths for the stretch and the interface. Vsync is asked for and
// skipped quietly where it is not offered (Xvfb, the offscreen driver). Sizes are drawable pixels
// (what GL draws into), which may differ from window points on high-density screens; pointer
// positions are converted to them. Background/foreground are reported once per change, however many
// SDL events cause them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_2d.h"
#include "engine/window/window_event.h"

struct SDL_Window;
union SDL_Event;

namespace lb::window {

struct WindowOptions {
  std::string title = "Lane Blitz";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // for tests and benchmarks that only read pixels back
  bool depth_buffer = true;
  // Whether losing the keyboard focus sends the app to the background, as on the desktop; in the
  // browser only a hidden page does (the focus moves to the address bar and back all the time).
  bool focus_loss_is_background = true;
};

struct DrawableSize {
  int width = 0;
  int height = 0;
};

class GameWindow {
 public:
  // Opens the window and makes its GL context current. nullptr (and `error`) when SDL's video or
  // both context kinds fail.
  static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string* error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  DrawableSize Size() const;
  // The part of the drawable clear of notches and rounded corners (pixels, origin bottom-left), or
  // nothing when the platform tells none (the desktop). In the browser, the page's safe area where
  // it overlaps the canvas.
  std::optional<render::Rect> SafeArea() const;
  bool IsGles() const { return gles_; }
  bool HasVsync() const { return vsync_; }
  // The refresh rate of the display the window is on, in frames a second; 0 when the display does
  // not say (offscreen and virtual displays often do not).
  int RefreshRate() const;
  std::string VideoDriver() const;

  // Appends every pending event to `out`.
  void PollEvents(std::vector<WindowEvent>& out);
  // Translates one SDL event (exposed so tests can feed synthetic events). Appends 0 or 1 events.
  void Translate(const SDL_Event& event, std::vector<WindowEvent>& out);

  void StartTextInput();
  void StopTextInput();
  bool TextInputActive() const { return text_input_; }

  void Swap();
  void SetTitle(const std::string& title);

 private:
  GameWindow() = default;
  Vec2 ToDrawablePixels(float window_x, float window_y) const;
  void SetForeground(bool foreground, std::vector<WindowEvent>& out);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool vsync_ = false;
  bool text_input_ = false;
  bool foreground_ = true;
  bool focus_loss_is_background_ = true;
  bool mouse_down_ = false;
  bool finger_down_ = false;
  long long finger_id_ = 0;
};

}  // namespace lb::window
