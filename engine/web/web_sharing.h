// Sharing in the browser: the page's share sheet where the browser has one (phones), the
// clipboard otherwise.
//
// Rules: the browser answers later (the player picks where the text goes, or allows the clipboard),
// so the outcome is what was asked of it: kSheetShown once the sheet is asked for, kCopied once the
// copy is; a failure the browser reports afterwards is logged to the page's console, except the
// player closing the sheet. With neither (a page that is not secure) the share fails. As on the
// desktop, SetClipboardEnabled(false) (headless runs) still traces every share but asks nothing of
// the browser, and counts as copied.
#pragma once

#include "engine/platform/sharing.h"

namespace lb::web {

class WebSharing : public Sharing {
 public:
  void SetClipboardEnabled(bool enabled) { clipboard_enabled_ = enabled; }

 protected:
  ShareOutcome DoShare(std::string_view text, std::string_view title) override;

 private:
  bool clipboard_enabled_ = true;
};

}  // namespace lb::web
