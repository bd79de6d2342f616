/*
 * Decides which links may be opened and escapes text for mail links, working on single bytes and
 * independently of the locale.
 */
#include "engine/platform/url_rules.h"

#include <array>

namespace lb {
namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so the prefix must be given in lower case.
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool IsFormSafe(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '*';
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  static constexpr std::array<std::string_view, 3> kSchemes = {"http:", "https:", "mailto:"};
  for (char c : url) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  for (std::string_view scheme : kSchemes) {
    // The first matching scheme decides: "HTTPS:x" passes with 7 characters against 6, while a
    // bare "mailto:" is refused.
    if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
  }
  return false;
}

std::string FormEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string form;
  form.reserve(text.size() * 3);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsFormSafe(byte)) {
      form += c;
    } else if (byte == ' ') {
      form += '+';
    } else {
      form += '%';
      // The high four bits come first, then the low four: byte 0xC3 gives "%C3".
      form += kHex[byte >> 4];
      form += kHex[byte & 0x0f];
    }
  }
  // The second step: every "+" (each one a space by now) becomes "%20".
  std::string escaped;
  escaped.reserve(form.size());
  for (char c : form) {
    if (c == '+') {
      escaped += "%20";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace lb
