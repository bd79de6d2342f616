/*
 * Turns text into numbers, accepting a conversion when it uses up the whole text. Integers go
 * straight through from_chars; float and double do too where the library defines
 * __cpp_lib_to_chars, and otherwise go through strtod as a double that is then narrowed. Each path
 * fills a local value first and writes the caller's variable last, so refused text leaves it
 * untouched.
 */
#include "engine/core/parse_number.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace lb {
namespace {

template <class T>
bool ParseWithCharconv(std::string_view text, T& out) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Stopping early is a failure: "12a" converts to 12, but ptr is left at the 'a'.
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

template <class T>
bool ParseFloating(std::string_view text, T& out) {
#if defined(__cpp_lib_to_chars)
  return ParseWithCharconv(text, out);
#else
  double value = 0.0;
  if (!detail::ParseWithStrtod(text, value)) return false;
  // A finite 1e300 overflows a float and is refused, while "inf" is already infinite and passes.
  if (std::isfinite(value) && !std::isfinite(static_cast<T>(value))) return false;  // range
  out = static_cast<T>(value);
  return true;
#endif
}

}  // namespace

namespace detail {

bool ParseWithStrtod(std::string_view text, double& out) {
  // strtod is laxer than from_chars: it skips leading spaces and takes a leading '+' and
  // hexadecimal.
  if (text.empty() || text[0] == '+' ||
      text.find_first_of(" \t\n\v\f\rxX") != std::string_view::npos)
    return false;
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}

}  // namespace detail

bool ParseNumber(std::string_view text, int32_t& out) {
  return ParseWithCharconv(text, out);
}
bool ParseNumber(std::string_view text, int64_t& out) {
  return ParseWithCharconv(text, out);
}
bool ParseNumber(std::string_view text, uint64_t& out) {
  return ParseWithCharconv(text, out);
}
bool ParseNumber(std::string_view text, float& out) {
  return ParseFloating(text, out);
}
bool ParseNumber(std::string_view text, double& out) {
  return ParseFloating(text, out);
}

}  // namespace lb
