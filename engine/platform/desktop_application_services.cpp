/*
 * Asks SDL for the platform name and for link opening, and keeps the frame rate and quit request
 * as values to be read, acting on neither. A link passes the URL rules, then the opening switch,
 * then HandOverUrl, so through DoOpenUrl an override of that last step gets only links that passed
 * the first two.
 */
#include "engine/platform/desktop_application_services.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/network_interfaces.h"
#include "engine/platform/url_rules.h"

namespace lb {

DesktopApplicationServices::DesktopApplicationServices()
    : DesktopApplicationServices([] { return HasNetworkConnection(); }) {}

DesktopApplicationServices::DesktopApplicationServices(ConnectionProbe probe)
    : probe_(std::move(probe)) {}

std::string DesktopApplicationServices::PlatformName() const {
  return SDL_GetPlatform();
}

void DesktopApplicationServices::SetTargetFrameRate(int frames_per_second) {
  target_frame_rate_ = frames_per_second;
}

NetworkReachability DesktopApplicationServices::Reachability() const {
  if (offline_) return NetworkReachability::kNotReachable;
  // The probe is asked on every call made while not offline, so a change shows at once; an empty
  // probe counts as no connection.
  return probe_ && probe_() ? NetworkReachability::kViaLocalAreaNetwork
                            : NetworkReachability::kNotReachable;
}

void DesktopApplicationServices::Quit() {
  if (!quit_requested_) log::Info("[ApplicationServices] quit requested");
  quit_requested_ = true;
}

bool DesktopApplicationServices::DoOpenUrl(std::string_view url) {
  // A string_view need not end in a null, which SDL_OpenURL's C string must.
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
  if (!HandOverUrl(text)) return false;
  log::Info("[ApplicationServices] opened " + text);
  return true;
}

bool DesktopApplicationServices::HandOverUrl(const std::string& url) {
  // SDL starts the desktop's handler with the link as its own argument; no shell sees it.
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::Warning("[ApplicationServices] cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace lb
