// The page the game runs in, as the program sees it: the options in its address, the end of the
// run, and the browser's back button.
//
// Rules: the page's script (web_page.js) shows what the program reports, so nothing here draws.
// The back button never leaves the page while the game runs: each press becomes one press of the
// device back key (as Escape does).
#pragma once

#include <functional>
#include <string>

namespace lb::web {

// The query of the page's address, without its '?' (empty when there is none).
std::string PageQuery();

// Tells the page the run ended with this exit status (0 a good run; see the README).
void ReportRunEnded(int status);

// Tells the page why the game could not start; the page shows it to the player.
void ReportStartError(const std::string& message);

// From now on the browser's back button is the device back key.
void TrapBackButton();

// Calls `hidden` as the page is hidden or closed, at once (before the page's next frame, which a
// closing page never gets), and before the page copies its lasting folder out.
void OnPageHidden(std::function<void()> hidden);

}  // namespace lb::web
