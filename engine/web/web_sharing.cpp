/*
 * Hands a share to the browser in one JavaScript call and maps the number it returns to a
 * ShareOutcome, without waiting for the browser's promise to settle.
 */
#include "engine/web/web_sharing.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/log.h"

namespace lb::web {
namespace {

// 1: the share sheet was asked for; 2: the clipboard copy was; 0: neither is offered.
// clang-format off
EM_JS(int, lb_share_text, (const char* text, const char* title), {
  const shared = {text: UTF8ToString(text), title: UTF8ToString(title)};
  if (navigator.share) {
    navigator.share(shared).catch((error) => {
      if (error.name !== "AbortError") console.warn("Lane Blitz: sharing failed: " + error);
    });
    return 1;
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    // Only the text goes to the clipboard; the title is dropped on this path.
    navigator.clipboard.writeText(shared.text).catch((error) => {
      console.warn("Lane Blitz: copying to the clipboard failed: " + error);
    });
    return 2;
  }
  return 0;
});
// clang-format on

}  // namespace

ShareOutcome WebSharing::DoShare(std::string_view text, std::string_view title) {
  if (!clipboard_enabled_) {
    log::Info("[Sharing] the clipboard is off; the text is not copied");
    return ShareOutcome::kCopied;
  }
  // A string_view need not end in a zero byte, which UTF8ToString looks for, hence the std::string
  // copies. They live until the call returns, and the script has made its own strings by then.
  switch (lb_share_text(std::string(text).c_str(), std::string(title).c_str())) {
    case 1:
      return ShareOutcome::kSheetShown;
    case 2:
      return ShareOutcome::kCopied;
    default:
      log::Warning("[Sharing] this page can neither share nor copy (it is not a secure page)");
      return ShareOutcome::kFailed;
  }
}

}  // namespace lb::web
