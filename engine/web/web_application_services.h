// The application services in the browser: the desktop's (identity from the build, the same link
// rules, the --offline switch, links checked, logged and traced but not opened in headless runs),
// with the browser's platform name, reachability from the browser's online flag (through the
// network check, see network_interfaces.h) and links opened in a new tab.
//
// Rules: the new tab gets no hold on the game's page (its opener is cut). A link the browser's
// pop-up blocker stops (one not opened in answer to the player's touch) is reported as refused.
// Quitting ends the run; the page says the game has ended (a page cannot close its own tab).
#pragma once

#include <string>

#include "engine/platform/desktop_application_services.h"

namespace lb::web {

class WebApplicationServices : public DesktopApplicationServices {
 public:
  std::string PlatformName() const override { return "Web"; }

 protected:
  bool HandOverUrl(const std::string& url) override;
};

}  // namespace lb::web
