/*
 * Copies shared text to the system clipboard through SDL, and logs the reason whenever nothing is
 * copied.
 */
#include "engine/platform/desktop_sharing.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace lb {

ShareOutcome DesktopSharing::DoShare(std::string_view text, std::string_view /*title*/) {
  if (!clipboard_enabled_) {
    log::Info("[Sharing] the clipboard is off; the text is not copied");
    return ShareOutcome::kCopied;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    log::Warning("[Sharing] no window system runs, so there is no clipboard to copy to");
    return ShareOutcome::kFailed;
  }
  // SDL takes a null-terminated string, which a string_view need not be; a NUL inside the text
  // ends the copied part there.
  const std::string copy(text);
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    log::Warning(std::string("[Sharing] cannot copy to the clipboard: ") + SDL_GetError());
    return ShareOutcome::kFailed;
  }
  return ShareOutcome::kCopied;
}

}  // namespace lb
