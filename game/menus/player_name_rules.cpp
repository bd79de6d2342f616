/*
 * Judges a typed name and turns the verdict into a toast text. Emptiness is tested first, then the
 * scan stops at the first code point that is refused. Length is not checked here.
 */
#include "game/menus/player_name_rules.h"

#include <utf8proc.h>

#include "engine/core/utf8.h"

namespace lb {
namespace {

// Combining marks are not in the list, so a precomposed "é" passes while "e" followed by U+0301 is
// refused.
bool IsLetterOrDigit(char32_t cp) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(cp))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
      return true;
    default:
      return false;
  }
}

}  // namespace

PlayerNameCheck CheckPlayerName(std::string_view name) {
  if (name.empty()) return PlayerNameCheck::kEmpty;
  // A bad byte decodes as U+FFFD, a symbol, so damaged text never passes.
  for (const char32_t cp : DecodeUtf8All(name)) {
    if (!IsLetterOrDigit(cp)) return PlayerNameCheck::kNotLetterOrDigit;
  }
  return PlayerNameCheck::kValid;
}

std::string_view PlayerNameMessage(PlayerNameCheck check) {
  switch (check) {
    case PlayerNameCheck::kEmpty:
      return "User name must not empty";
    case PlayerNameCheck::kNotLetterOrDigit:
      return "Please use only letter(a-z) and digit(0-9)";
    case PlayerNameCheck::kValid:
      break;
  }
  return "";
}

}  // namespace lb
