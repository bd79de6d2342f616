// Lists of integers and of strings kept as JSON arrays in settings-store strings, for example
// the owned items "[0,3]" or a list of names ["Ann","Bo"].
//
// Rules: writing gives compact JSON with no spaces. Reading accepts any JSON array of the right
// element type (whitespace allowed); anything else (not JSON, not an array, an element of another
// type, an integer outside the 32-bit range) gives nullopt and one warning in the developer log
// that says what was wrong. Nothing here throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

std::optional<std::vector<int32_t>> ParseIntList(std::string_view text);
std::optional<std::vector<std::string>> ParseStringList(std::string_view text);

std::string WriteIntList(const std::vector<int32_t>& values);
// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
std::string WriteStringList(const std::vector<std::string>& values);

}  // namespace lb
