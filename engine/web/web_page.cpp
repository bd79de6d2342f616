#include "engine/web/web_page.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

namespace lb::web {
namespace {

// clang-format off
EM_JS(char*, lb_page_query, (), {
  const search = location.search || "";
  const query = search.startsWith("?") ? search.substring(1) : search;
  const size = lengthBytesUTF8(query) + 1;
  const text = _malloc(size);
  stringToUTF8(query, text, size);
  return text;
});

EM_JS(void, lb_page_run_ended, (int status), {
  if (Module.onRunEnded) Module.onRunEnded(status);
});

EM_JS(void, lb_page_start_error, (const char* message), {
  const text = UTF8ToString(message);
  if (Module.onStartError) Module.onStartError(text);
});

EM_JS(void, lb_page_trap_back, (), {
  // One entry of our own on top of the page's: going back from it is the back key, and puts it
  // back, so the next press is the back key too.
  history.pushState({laneBlitz: true}, "");
  window.addEventListener("popstate", () => {
    history.pushState({laneBlitz: true}, "");
    _lb_web_back_pressed();
  });
});
EM_JS(void, lb_page_watch_hidden, (), {
  Module.lbOnPageHidden = () => _lb_web_page_hidden();
});
// clang-format on

std::function<void()>& PageHiddenCallback() {
  static std::function<void()> callback;
  return callback;
}

}  // namespace

std::string PageQuery() {
  char* text = lb_page_query();
  std::string query = text != nullptr ? text : "";
  free(text);
  return query;
}

void ReportRunEnded(int status) {
  lb_page_run_ended(status);
}

void ReportStartError(const std::string& message) {
  lb_page_start_error(message.c_str());
}

void TrapBackButton() {
  lb_page_trap_back();
}

void OnPageHidden(std::function<void()> hidden) {
  PageHiddenCallback() = std::move(hidden);
  lb_page_watch_hidden();
}

}  // namespace lb::web

// The page's back button, as the window's back key (GameWindow reads it like Escape).
extern "C" EMSCRIPTEN_KEEPALIVE void lb_web_back_pressed() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_AC_BACK;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  event.key.state = SDL_PRESSED;
  SDL_PushEvent(&event);
}

extern "C" EMSCRIPTEN_KEEPALIVE void lb_web_page_hidden() {
  if (const std::function<void()>& hidden = lb::web::PageHiddenCallback()) hidden();
}
