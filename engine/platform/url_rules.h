// Text rules for the links the game hands to the system: which links may be opened at all, and
// the form-value escaping used in the support e-mail's subject and body.
#pragma once

#include <string>
#include <string_view>

namespace lb {

// True for http:, https: and mailto: links (scheme compared without regard to case) with
// something after the scheme and no control characters. Everything else is refused: a link is
// outside input and must not reach other handlers (file:, javascript:, custom schemes).
bool IsOpenableUrl(std::string_view url);

// Percent-encodes UTF-8 text the way form values are encoded (letters, digits and - _ . * kept,
// a space written as "+", every other byte as %XX in upper-case hex), then writes every "+" as
// "%20", so spaces read as spaces in mail programs too. A "+" of the text itself is already "%2B".
std::string FormEscape(std::string_view text);

}  // namespace lb
