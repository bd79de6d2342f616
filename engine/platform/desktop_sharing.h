// Sharing on the desktop, which has no share sheet: the text goes to the clipboard.
//
// Rules: the clipboard belongs to the window system, so it is reached only once the window's video
// subsystem runs; without it (or when the window system refuses) the share fails and is logged.
// SetClipboardEnabled(false) (headless runs) still traces every share but touches no clipboard;
// such a share counts as copied, as a headless run's links count as opened.
#pragma once

#include "engine/platform/sharing.h"

namespace lb {

class DesktopSharing : public Sharing {
 public:
  void SetClipboardEnabled(bool enabled) { clipboard_enabled_ = enabled; }
  bool ClipboardEnabled() const { return clipboard_enabled_; }

 protected:
  ShareOutcome DoShare(std::string_view text, std::string_view title) override;

 private:
  bool clipboard_enabled_ = true;
};

}  // namespace lb
