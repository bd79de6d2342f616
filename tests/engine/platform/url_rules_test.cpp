/*
 * Tests two text rules for links: how a text is escaped to go into a link, and which links may be
 * opened at all. Both are checked on plain strings, with nothing started.
 */
#include "engine/platform/url_rules.h"

#include <gtest/gtest.h>

namespace lb {
namespace {

TEST(FormEscapeTest, SupportSubjectWritesSpacesAsPercent20) {
  EXPECT_EQ(FormEscape("Lane Blitz Android Support V0.1.0"),
            "Lane%20Blitz%20Android%20Support%20V0.1.0");
  // A plus of the text is escaped in the first step, so it is not turned into a space.
  EXPECT_EQ(FormEscape("C++ fan"), "C%2B%2B%20fan");
  // Non-ASCII letters go out byte by byte in UTF-8.
  EXPECT_EQ(FormEscape("Zoë Ünal"), "Zo%C3%AB%20%C3%9Cnal");
  // One character, but four bytes in UTF-8, hence four escapes.
  EXPECT_EQ(FormEscape("🎳"), "%F0%9F%8E%B3");
}

TEST(FormEscapeTest, KeepsOnlyTheFormSafeSet) {
  EXPECT_EQ(FormEscape(""), "");
  EXPECT_EQ(FormEscape("azAZ09-_.*"), "azAZ09-_.*");
  EXPECT_EQ(FormEscape("~!'()"), "%7E%21%27%28%29");
  // The percent sign is escaped too, so escaping a text twice does not give the same result as
  // once.
  EXPECT_EQ(FormEscape("a&b=c?d#e/f:g@h%i"), "a%26b%3Dc%3Fd%23e%2Ff%3Ag%40h%25i");
  EXPECT_EQ(FormEscape("line\nbreak"), "line%0Abreak");
  // The length is given because a bare literal would end at the zero byte and arrive empty.
  EXPECT_EQ(FormEscape(std::string("\0", 1)), "%00");
  EXPECT_EQ(FormEscape("  "), "%20%20");
}

TEST(OpenableUrlTest, OnlyWebAndMailLinks) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The scheme is matched in either letter case, must start the text and needs something after it.
  // Control characters further on also rule a link out.
  const Case cases[] = {
      {"https://example.com/app?id=com.laneblitz.game", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:support@example.com?subject=Lane%20Blitz&body=", true},
      {"MailTo:a@b.c", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"ftp://example.com", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https", false},
      {"https:", false},
      {"mailto:", false},
      {"", false},
      {" https://example.com", false},
      {"httpsx://example.com", false},
      {"https://example.com/\nsecond line", false},
      {"https://example.com/\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
  // 12 characters of link, the zero byte and the x make 14. The table's C strings would stop at
  // the zero and lose the rest.
  EXPECT_FALSE(IsOpenableUrl(std::string("https://a.b/\0x", 14)));
}

}  // namespace
}  // namespace lb
