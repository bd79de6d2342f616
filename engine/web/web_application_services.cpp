#include "engine/web/web_application_services.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/network_interfaces.h"
#include "engine/platform/url_rules.h"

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

NetworkReachability WebApplicationServices::Reachability() const {
  if (offline_ || !HasNetworkConnection()) return NetworkReachability::kNotReachable;
  return NetworkReachability::kViaLocalAreaNetwork;
}

void WebApplicationServices::Quit() {
  if (!quit_requested_) log::Info("[ApplicationServices] quit requested");
  quit_requested_ = true;
}

bool WebApplicationServices::DoOpenUrl(std::string_view url) {
  const std::string text(url);
  if (!IsOpenableUrl(url)) {
    log::Warning(
        "[ApplicationServices] refused to open a link that is not http, https or mailto: " + text);
    return false;
  }
  if (!url_opening_enabled_) {
    log::Info("[ApplicationServices] link opening is off; not opening " + text);
    return true;
  }
  if (lb_open_in_new_tab(text.c_str()) == 0) {
    log::Warning("[ApplicationServices] the browser did not open " + text + " (a pop-up blocker?)");
    return false;
  }
  log::Info("[ApplicationServices] opened " + text + " in a new tab");
  return true;
}

}  // namespace lb::web
