#include "engine/core/parse_number.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace lb {
namespace {

template <class T>
bool ParseWithCharconv(std::string_view text, T& out) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

#if !defined(__cpp_lib_to_chars)
// A standard library without floating-point from_chars (the browser build's): strtod, held to
// from_chars' rules, which it is laxer than (leading spaces and '+', hexadecimal).
bool ParseWithStrtod(std::string_view text, double& out) {
  if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string_view::npos) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}
#endif

template <class T>
bool ParseFloating(std::string_view text, T& out) {
#if defined(__cpp_lib_to_chars)
  return ParseWithCharconv(text, out);
#else
  double value = 0.0;
  if (!ParseWithStrtod(text, value)) return false;
  out = static_cast<T>(value);
  return true;
#endif
}

}  // namespace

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
