// UTF-8 text as code points: the one decoder every part of the engine uses (text layout, the
// font's glyph lookup, input fields), so bad bytes read the same everywhere.
//
// Rules: bad input never stops text handling. An invalid or truncated sequence, an overlong form
// and an encoded surrogate each decode as U+FFFD and consume exactly one byte, so decoding resumes
// at the next byte; a valid sequence consumes its whole length. Encoding writes the shortest form
// and writes U+FFFD for a value that is not a code point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one code point starting at `pos` and advances `pos` past it. `pos` must be < size.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

std::vector<char32_t> DecodeUtf8All(std::string_view text);

// Appends the UTF-8 form of `cp`.
void AppendUtf8(std::string& out, char32_t cp);

// The number of code points DecodeUtf8All would return.
size_t CountCodePoints(std::string_view text);

}  // namespace lb
