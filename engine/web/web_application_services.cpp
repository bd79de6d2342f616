/*
 * Opens links through a JavaScript call that returns 0 when the browser gives no tab, which
 * becomes a logged warning and a false result for the caller.
 */
#include "engine/web/web_application_services.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"

namespace lb::web {
namespace {

// clang-format off
EM_JS(int, lb_open_in_new_tab, (const char* url), {
  const tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});
// clang-format on

}  // namespace

bool WebApplicationServices::HandOverUrl(const std::string& url) {
  if (lb_open_in_new_tab(url.c_str()) == 0) {
    log::Warning("[ApplicationServices] the browser did not open " + url + " (a pop-up blocker?)");
    return false;
  }
  return true;
}

}  // namespace lb::web
