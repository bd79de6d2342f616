// Reading a number from text as the user wrote it, for command lines, scripts and settings.
//
// Rules: the whole text must be the number: no spaces, no sign other than a leading '-', nothing
// after it. Floating-point text is read in the C locale's form (a '.' for the decimal point)
// whatever the process's locale; "inf" and "nan" are read as such (callers that need a finite
// value check for it). A number out of the type's range is refused. Nothing throws.
#pragma once

#include <cstdint>
#include <string_view>

namespace lb {

// True, with `out` set, when `text` is a number of the type; `out` is left alone otherwise.
bool ParseNumber(std::string_view text, int32_t& out);
bool ParseNumber(std::string_view text, int64_t& out);
bool ParseNumber(std::string_view text, uint64_t& out);
bool ParseNumber(std::string_view text, float& out);
bool ParseNumber(std::string_view text, double& out);

namespace detail {
// How floating-point text is read where the standard library has no from_chars for it (the
// browser build's), held to from_chars' rules. Built everywhere, so a test can hold the two to the
// same answers.
bool ParseWithStrtod(std::string_view text, double& out);
}  // namespace detail

}  // namespace lb
