/*
 * Opens an SDL window with a GL context by trying a list of configurations until one works, then
 * serves as the translator between SDL and the engine. PollEvents drains SDL's queue through
 * Translate, which turns each SDL event into at most one WindowEvent. Translate is not stateless:
 * the held mouse button, the tracked finger, the text input switch and the foreground flag carry
 * over between events and decide what is dropped. Positions leave here in drawable pixels counted
 * from the bottom-left.
 */
#include "engine/window/game_window.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/core/log.h"

namespace lb::window {
namespace {

// SDL reads the GL attributes when the window is created, so they are set first. The reset clears
// what an earlier attempt asked for. Returns nullptr when SDL refuses, with the reason in
// SDL_GetError().
SDL_Window* CreateWindow(const WindowOptions& options, bool gles, int depth_bits) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // See WindowOptions::depth_buffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth_bits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          options.width, options.height, flags);
}

}  // namespace

// Tries up to four set-ups and keeps the first that gives both a window and a context: GL 3.3 core
// with 24 depth bits, GL 3.3 without depth, ES 3.0 with 24 bits, ES 3.0 without. With depth_buffer
// off, only the two without depth are tried. The reason for each refusal is added to `failures`,
// so the final error tells about all the attempts.
std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string* error) {
  // Touches should arrive once, as touches, not again as synthesised mouse events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // The object exists only once SDL video has started, because its destructor quits that
  // subsystem; the early return above must not do so. The constructor is private, which rules out
  // std::make_unique.
  std::unique_ptr<GameWindow> w(new GameWindow());
  std::string failures;
  for (const bool gles : {false, true}) {
    for (const int depth_bits : {24, 0}) {
      if (depth_bits > 0 && !options.depth_buffer) continue;
      w->window_ = CreateWindow(options, gles, depth_bits);
      if (w->window_ == nullptr) {
        failures += std::string(gles ? " ES 3.0 window: " : " GL 3.3 window: ") + SDL_GetError();
        continue;
      }
      w->context_ = SDL_GL_CreateContext(w->window_);
      if (w->context_ != nullptr) {
        w->gles_ = gles;
        break;
      }
      failures +=
          std::string(gles ? " ES 3.0 context: " : " GL 3.3 core context: ") + SDL_GetError();
      // The window's pixel format was fixed when it was created, so the next attempt needs a new
      // window. Dropping this one here also keeps the next assignment from leaking it.
      SDL_DestroyWindow(w->window_);
      w->window_ = nullptr;
    }
    // The break above leaves only the depth loop; this one keeps a working GL context from being
    // replaced by an ES one.
    if (w->context_ != nullptr) break;
  }
  if (w->context_ == nullptr) {
    // The driver's name is read while video is still running; after the destructor there would be
    // none to name.
    if (error) *error = "cannot create a GL context (" + w->VideoDriver() + " video):" + failures;
    return nullptr;  // the destructor releases the video subsystem
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
  // vsync_ holds what was granted, not what was asked for.
  w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (options.vsync && !w->vsync_)
    log::Info(std::string("vsync is not offered here (") + SDL_GetError() + "); frames run free");
  w->focus_loss_is_background_ = options.focus_loss_is_background;
  // SDL can have text input switched on from the moment video starts; this brings it in line with
  // text_input_.
  w->StopTextInput();
  return w;
}

// Releases in reverse order of creation: the context needs its window, and both need the video
// subsystem. Either pointer may be null after a failed Open.
GameWindow::~GameWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DrawableSize GameWindow::Size() const {
  DrawableSize size;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

int GameWindow::RefreshRate() const {
  if (window_ == nullptr) return 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode{};
  // A failed lookup and a rate SDL does not know both come out as 0, so callers have one case to
  // handle.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

#ifdef __EMSCRIPTEN__
// clang-format off
// The page's safe area (CSS env(safe-area-inset-*)) where it overlaps the canvas, as fractions of
// the canvas: left, bottom, right, top, origin bottom-left. False without a canvas.
EM_JS(int, lb_canvas_safe_area, (float* out), {
  const canvas = Module.canvas;
  if (!canvas) return 0;
  const probe = document.createElement("div");
  probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
      "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
      "env(safe-area-inset-bottom) env(safe-area-inset-left)";
  document.body.appendChild(probe);
  const style = getComputedStyle(probe);
  const inset = (side) => parseFloat(style["padding" + side]) || 0;
  const safe = {left: inset("Left"), top: inset("Top"),
                right: window.innerWidth - inset("Right"),
                bottom: window.innerHeight - inset("Bottom")};
  probe.remove();
  const box = canvas.getBoundingClientRect();
  if (box.width <= 0 || box.height <= 0) return 0;
  const clamp = (v) => Math.min(1, Math.max(0, v));
  HEAPF32[(out >> 2) + 0] = clamp((safe.left - box.left) / box.width);
  HEAPF32[(out >> 2) + 1] = clamp((box.bottom - safe.bottom) / box.height);
  HEAPF32[(out >> 2) + 2] = clamp((safe.right - box.left) / box.width);
  HEAPF32[(out >> 2) + 3] = clamp((box.bottom - safe.top) / box.height);
  return 1;
});
// clang-format on
#endif

// The script answers in fractions of the canvas, so page pixels and drawable pixels need not
// match. On a 1080 x 1920 drawable, edges 0, 0.05, 1, 0.95 give left 0, bottom 96, width 1080,
// height 1728.
std::optional<render::Rect> GameWindow::SafeArea() const {
#ifdef __EMSCRIPTEN__
  float edges[4] = {};
  if (lb_canvas_safe_area(edges) == 0) return std::nullopt;
  const DrawableSize d = Size();
  const float w = static_cast<float>(d.width);
  const float h = static_cast<float>(d.height);
  return render::Rect{edges[0] * w, edges[1] * h, (edges[2] - edges[0]) * w,
                      (edges[3] - edges[1]) * h};
#else
  return std::nullopt;
#endif
}

std::string GameWindow::VideoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "no";
}

// Scales window points to drawable pixels and flips y. With a 540 x 960 window over a 1080 x 1920
// drawable both scales are 2, so the point (100, 200) becomes (200, 1920 - 400) = (200, 1520). A
// window side of 0 falls back to scale 1 instead of dividing by zero.
Vec2 GameWindow::ToDrawablePixels(float window_x, float window_y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const DrawableSize d = Size();
  const float sx = ww > 0 ? static_cast<float>(d.width) / ww : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(d.height) / wh : 1.0f;
  return {window_x * sx, static_cast<float>(d.height) - window_y * sy};
}

void GameWindow::SetForeground(bool foreground, std::vector<WindowEvent>& out) {
  // The window starts out as foreground, so the first shown or focus-gained event reports nothing.
  if (foreground == foreground_) return;
  foreground_ = foreground;
  WindowEvent e;
  e.type = foreground ? WindowEventType::kForeground : WindowEventType::kBackground;
  out.push_back(e);
}

void GameWindow::Translate(const SDL_Event& event, std::vector<WindowEvent>& out) {
  WindowEvent e;
  switch (event.type) {
    case SDL_QUIT:
      e.type = WindowEventType::kQuit;
      out.push_back(e);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL makes up from touches are dropped here as well as by the hint in
      // Open, since the finger events already cover them. Buttons other than the left one are
      // ignored.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      // Remembered so that later moves can tell a drag from a hover.
      mouse_down_ = event.type == SDL_MOUSEBUTTONDOWN;
      e.type = mouse_down_ ? WindowEventType::kPointerDown : WindowEventType::kPointerUp;
      e.position =
          ToDrawablePixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      e.pressed = mouse_down_;
      out.push_back(e);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      e.type = WindowEventType::kPointerMove;
      e.position =
          ToDrawablePixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      e.pressed = mouse_down_;
      out.push_back(e);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const long long id = static_cast<long long>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (finger_down_) return;  // a second finger: single pointer only
        finger_down_ = true;
        finger_id_ = id;
        e.type = WindowEventType::kPointerDown;
      } else {
        // Only the finger that started the touch may move or end it. If finger 1 goes down, then
        // finger 2, and finger 1 lifts, finger 2 stays ignored until it is lifted and put down
        // again.
        if (!finger_down_ || id != finger_id_) return;
        if (event.type == SDL_FINGERUP) {
          finger_down_ = false;
          e.type = WindowEventType::kPointerUp;
        } else {
          e.type = WindowEventType::kPointerMove;
        }
      }
      const DrawableSize d = Size();
      // SDL gives finger positions as fractions of the window from the top-left, so no
      // point-to-pixel scale is needed: (0.25, 0.25) on 1080 x 1920 becomes (270, 1440).
      e.position = {event.tfinger.x * static_cast<float>(d.width),
                    (1.0f - event.tfinger.y) * static_cast<float>(d.height)};
      // Read after the state change above, so it is false on the lifting event.
      e.pressed = finger_down_;
      e.from_touch = true;
      out.push_back(e);
      return;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      // Auto-repeat is refused for back and return, so holding the key counts as one press;
      // backspace lets repeats through, so holding it keeps deleting. Back works with text input
      // on or off.
      if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !event.key.repeat) {
        e.type = WindowEventType::kBack;
      } else if (text_input_ && key == SDLK_BACKSPACE) {
        e.type = WindowEventType::kBackspace;
      } else if (text_input_ && (key == SDLK_RETURN || key == SDLK_KP_ENTER) && !event.key.repeat) {
        e.type = WindowEventType::kReturn;
      } else {
        return;
      }
      out.push_back(e);
      return;
    }
    case SDL_TEXTINPUT:
      if (!text_input_) return;
      e.type = WindowEventType::kTextInput;
      e.text = event.text.text;
      out.push_back(e);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      SetForeground(false, out);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetForeground(true, out);
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // Focus changes count only when the option is on; minimising, hiding and restoring below
          // count either way. Minimising may also bring a focus loss, and SetForeground folds the
          // two into one report.
          if (focus_loss_is_background_)
            SetForeground(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED, out);
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetForeground(false, out);
          return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          SetForeground(true, out);
          return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          // The SDL event carries window points, so the size is asked for again in drawable
          // pixels.
          const DrawableSize d = Size();
          e.type = WindowEventType::kResize;
          e.width = d.width;
          e.height = d.height;
          out.push_back(e);
          return;
        }
        default:
          return;
      }
    default:
      return;
  }
}

void GameWindow::PollEvents(std::vector<WindowEvent>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, out);
}

void GameWindow::StartTextInput() {
  SDL_StartTextInput();
  text_input_ = true;
}

void GameWindow::StopTextInput() {
  SDL_StopTextInput();
  text_input_ = false;
}

void GameWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

void GameWindow::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace lb::window
