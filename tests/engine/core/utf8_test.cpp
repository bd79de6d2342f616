// UTF-8 decoding and encoding: valid text and every kind of bad sequence.
#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace lb {
namespace {

struct Case {
  std::string text;
  std::u32string expected;
};

const Case kCases[] = {
    {"abc", U"abc"},
    {"\xC3\xA9t\xC3\xA9", U"été"},
    {"\xE2\x82\xAC", U"€"},
    {"\xF0\x9F\x8E\xB3", U"\U0001F3B3"},
    {"a\x80"
     "b",
     U"a\uFFFDb"},        // stray continuation byte
    {"\xC3", U"\uFFFD"},  // truncated at the end
    {"\xE2\x82"
     "x",
     U"\uFFFD\uFFFDx"},                                 // truncated in the middle
    {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
    {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
    {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    {"\xFF", U"\uFFFD"},
};

TEST(Utf8Test, DecodesValidTextAndReplacesEachBadByte) {
  for (const Case& c : kCases) {
    const std::vector<char32_t> got = DecodeUtf8All(c.text);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected) << c.text;
    EXPECT_EQ(CountCodePoints(c.text), c.expected.size()) << c.text;
  }
}

TEST(Utf8Test, EncodingRoundTripsEveryLengthAndRefusesNonCodePoints) {
  for (const char32_t cp : {U'a', U'\u00E9', U'\u20AC', U'\U0001F3B3', U'\U0010FFFF'}) {
    std::string text;
    AppendUtf8(text, cp);
    size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(text, pos), cp);
    EXPECT_EQ(pos, text.size());
  }
  std::string bad;
  AppendUtf8(bad, 0xD800);
  AppendUtf8(bad, 0x110000);
  EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lb
