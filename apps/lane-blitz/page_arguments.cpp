/*
 * Turns a query string into an argument list in one left-to-right pass. ArgumentsFromQuery cuts
 * the query at '&', splits each part at its first '=', decodes both halves and looks the name up
 * in a fixed table, whose Kind decides what is pushed. The first bad part ends the pass with an
 * error and no arguments.
 */
#include "apps/lane-blitz/page_arguments.h"

#include <algorithm>
#include <map>

namespace lb::app {
namespace {

// How a name's value is treated: kTrace is a switch that also pushes "-", kBare ignores the value
// given, and kRefused is a known name that gets its own error instead of the unknown-option one.
enum class Kind { kSwitch, kTrace, kValue, kScreenshot, kScriptText, kBare, kRefused };

const std::map<std::string_view, Kind>& Options() {
  // Built on the first call and then shared; its string_view keys point at literals, so they stay
  // valid.
  static const std::map<std::string_view, Kind> options = {
      {"headless", Kind::kSwitch},
      {"autoplay", Kind::kSwitch},
      {"offline", Kind::kSwitch},
      {"trace", Kind::kTrace},
      {"seed", Kind::kValue},
      {"screen", Kind::kValue},
      {"autoplay-skill", Kind::kValue},
      {"autoplay-mode", Kind::kValue},
      {"games", Kind::kValue},
      {"ad-fill", Kind::kValue},
      {"start-time", Kind::kValue},
      {"scene", Kind::kValue},
      {"duration", Kind::kValue},
      {"frame-step", Kind::kValue},
      {"at", Kind::kValue},
      {"pref", Kind::kValue},
      {"simulate-wheel", Kind::kValue},
      {"screenshot", Kind::kScreenshot},
      {"script", Kind::kScriptText},
      {"help", Kind::kBare},
      {"version", Kind::kBare},
      {"reminders", Kind::kBare},
      {"data-dir", Kind::kRefused},
      {"export-sounds", Kind::kRefused},
  };
  return options;
}

// Gives -1 for a character that is not a hex digit, which Decode takes as a bad escape.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding as forms encode ('+' a space); nothing on a bad escape.
std::optional<std::string> Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // Two characters must follow the '%': "%4" fails here (0 + 2 >= 2), while "%41" passes and
      // gives 4 * 16 + 1 = 65, an 'A'.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A switch's value: on, off, or nothing for a bad one.
std::optional<bool> SwitchValue(const std::string& value) {
  if (value.empty() || value == "1" || value == "true") return true;
  if (value == "0" || value == "false") return false;
  return std::nullopt;
}

// Takes 1 to 64 characters. With '/' and a leading '.' ruled out, neither a path nor ".." gets
// through, so the file lands directly in kScreenshotFolder.
bool IsPlainFileName(const std::string& name) {
  constexpr size_t kLongest = 64;
  if (name.empty() || name.size() > kLongest || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  });
}

}  // namespace

PageArguments ArgumentsFromQuery(std::string_view query) {
  PageArguments result;
  // Drops what earlier parts added, so a failed result carries the message alone.
  auto fail = [&](std::string message) {
    result.args.clear();
    result.script_text.reset();
    result.error = std::move(message);
    return result;
  };
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    // For the last part amp is npos: substr(0, npos) took the whole rest, and the emptied query
    // ends the loop.
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (part.empty()) continue;
    // Splitting comes before decoding, so an encoded '&' or '=' stays inside its value:
    // "pref=A%3D1" gives the name "pref" and the value "A=1".
    const size_t eq = part.find('=');
    const std::optional<std::string> name = Decode(part.substr(0, eq));
    const std::optional<std::string> value =
        Decode(eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1));
    if (!name || !value) return fail("'" + std::string(part) + "': a bad %-escape");
    const auto option = Options().find(*name);
    if (option == Options().end()) return fail("unknown page option '" + *name + "'");
    const std::string flag = "--" + *name;
    switch (option->second) {
      case Kind::kSwitch:
      case Kind::kTrace: {
        const std::optional<bool> on = SwitchValue(*value);
        if (!on) return fail(*name + "=" + *value + ": use " + *name + "=1 or " + *name + "=0");
        if (*on) {
          result.args.push_back(flag);
          if (option->second == Kind::kTrace) result.args.push_back("-");
        }
        break;
      }
      case Kind::kValue:
        result.args.push_back(flag);
        // Pushed even when empty, so a bare "seed" becomes "--seed" followed by an empty argument.
        result.args.push_back(*value);
        break;
      case Kind::kScreenshot:
        if (!IsPlainFileName(*value)) {
          return fail("screenshot=" + *value +
                      ": a plain file name is needed (letters, digits, '.', '_' and '-')");
        }
        result.args.push_back(flag);
        result.args.push_back(std::string(kScreenshotFolder) + "/" + *value);
        break;
      case Kind::kScriptText:
        result.script_text = *value;
        break;
      case Kind::kBare:
        result.args.push_back(flag);
        break;
      case Kind::kRefused:
        return fail("'" + *name + "' is not available in the browser, which keeps its own files");
    }
  }
  return result;
}

}  // namespace lb::app
