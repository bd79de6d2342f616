// Decoding UTF-8 text into code points for layout.
//
// Bad input never stops text drawing: an invalid or truncated sequence (and an overlong or
// surrogate encoding) decodes as U+FFFD and decoding resumes at the next byte.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lb::render {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one code point starting at `pos` and advances `pos` past it. `pos` must be < size.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

std::vector<char32_t> DecodeUtf8All(std::string_view text);

}  // namespace lb::render
