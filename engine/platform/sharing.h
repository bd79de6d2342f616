// Sharing a piece of text with other apps: on a phone the system's share sheet, on the desktop
// the clipboard. Reached through Services::Share().
//
// Rules: Share never throws and says what became of the text, so the caller can tell the player.
// Every call is traced as {"ev":"share","text":...} whichever implementation serves it.
#pragma once

#include <string_view>

namespace lb {

enum class ShareOutcome {
  kSheetShown,  // the share sheet is up; the player picks where the text goes
  kCopied,      // the text is on the clipboard, for the player to paste
  kFailed,      // nothing could take the text (logged)
};

class Sharing {
 public:
  virtual ~Sharing();  // stops being current (Services)

  // Offers `text` to other apps; `title` heads a share sheet where there is one.
  ShareOutcome Share(std::string_view text, std::string_view title);

 protected:
  virtual ShareOutcome DoShare(std::string_view text, std::string_view title) = 0;
};

}  // namespace lb
