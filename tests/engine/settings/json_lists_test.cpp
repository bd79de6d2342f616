/*
 * Checks the JSON text form of integer and string lists in both directions. Lists are written and
 * parsed back to prove that nothing is lost, then text in other layouts and malformed text go to
 * the parsers alone. A refused text must give nullopt, not a partial list, and log exactly one
 * warning, which LogCapture collects while it is in scope.
 */
#include "engine/settings/json_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/settings/log_capture.h"

namespace lb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(JsonListsTest, IntListsRoundTripInCompactForm) {
  const std::vector<std::vector<int32_t>> lists = {
      {},
      {0},
      {0, 3},
      {7, 7, 2},
      {std::numeric_limits<int32_t>::min(), -1, std::numeric_limits<int32_t>::max()}};
  for (const auto& list : lists) {
    const std::string text = WriteIntList(list);
    // Compact form means no spaces, which a round trip alone would not show because the parser
    // accepts them.
    EXPECT_EQ(text.find(' '), std::string::npos) << text;
    EXPECT_EQ(ParseIntList(text), list) << text;
  }
  EXPECT_EQ(WriteIntList({0, 3}), "[0,3]");
  EXPECT_EQ(WriteIntList({}), "[]");
}

TEST(JsonListsTest, StringListsRoundTripAnyText) {
  const std::vector<std::string> names = {
      "", "Ann", "quote \" and \\ back", "tab\tnl\n", "Zoë Ünal", "日本語", "emoji 🎳"};
  const std::string text = WriteStringList(names);
  EXPECT_EQ(ParseStringList(text), names) << text;
  EXPECT_EQ(WriteStringList({"Ann", "Bo"}), R"(["Ann","Bo"])");
}

TEST(JsonListsTest, InvalidUtf8IsReplacedWhenWritten) {
  // The b is joined on separately because a hex escape takes in every hex digit that follows, and
  // b is one. The lone 0xFF byte comes back as EF BF BD, the UTF-8 form of the replacement
  // character U+FFFD.
  const std::string text = WriteStringList({std::string("a\xff") + "b"});
  EXPECT_EQ(ParseStringList(text), std::vector<std::string>{"a\xEF\xBF\xBD"
                                                            "b"});
}

TEST(JsonListsTest, AcceptsWhitespaceAndOtherWritersLayout) {
  EXPECT_THAT(*ParseIntList(" [ 1 ,\n 2 ] "), ElementsAre(1, 2));
  EXPECT_THAT(*ParseIntList("[-0, 5]"), ElementsAre(0, 5));
  EXPECT_THAT(*ParseStringList("[ \"a\" , \"\\u00e9\" ]"), ElementsAre("a", "\xC3\xA9"));
}

// One bad text and a part of the warning it must cause; matching only a part leaves the rest of
// the wording free.
struct MalformedCase {
  const char* text;
  const char* reason;  // what the warning must say
};

TEST(JsonListsTest, MalformedIntListsGiveNothingAndOneWarning) {
  // The range cases sit one step outside int32_t: 2147483648 is its maximum plus one, -2147483649
  // its minimum minus one. 18446744073709551615 still fits 64 unsigned bits and is reported as out
  // of range, while the longer number after it is reported as not an integer. 1e3 is refused for
  // its notation, although its value is whole.
  const MalformedCase cases[] = {
      {"", "not JSON"},
      {"[1,2", "not JSON"},
      {"[1] extra", "not JSON"},
      {"[1,]", "not JSON"},
      {"{\"a\":1}", "object, not an array"},
      {"5", "number, not an array"},
      {"\"[1]\"", "string, not an array"},
      {"null", "null, not an array"},
      {"[1,\"2\"]", "element 1 is a string, not an integer"},
      {"[1.5]", "element 0 is a number, not an integer"},
      {"[1e3]", "element 0 is a number, not an integer"},
      {"[true]", "element 0 is a boolean"},
      {"[null]", "element 0 is a null"},
      {"[[1]]", "element 0 is a array"},
      {"[2147483648]", "element 0 is out of the 32-bit range"},
      {"[0,-2147483649]", "element 1 is out of the 32-bit range"},
      {"[18446744073709551615]", "out of the 32-bit range"},
      {"[99999999999999999999999]", "element 0 is a number, not an integer"},
  };
  for (const MalformedCase& c : cases) {
    // A new capture for each case starts the count at zero, and it must exist before the parse to
    // see the warning.
    test::LogCapture log;
    EXPECT_EQ(ParseIntList(c.text), std::nullopt) << c.text;
    ASSERT_EQ(log.warnings.size(), 1u) << c.text;
    EXPECT_THAT(log.warnings[0], HasSubstr(c.reason)) << c.text;
  }
}

TEST(JsonListsTest, MalformedStringListsGiveNothingAndOneWarning) {
  const MalformedCase cases[] = {
      {"", "not JSON"},
      {"[\"a\"", "not JSON"},
      {"['a']", "not JSON"},
      {"\"a\"", "string, not an array"},
      {"[\"a\",1]", "element 1 is a number, not a string"},
      {"[null]", "element 0 is a null, not a string"},
      {"[{\"a\":\"b\"}]", "element 0 is a object"},
  };
  for (const MalformedCase& c : cases) {
    test::LogCapture log;
    EXPECT_EQ(ParseStringList(c.text), std::nullopt) << c.text;
    ASSERT_EQ(log.warnings.size(), 1u) << c.text;
    EXPECT_THAT(log.warnings[0], HasSubstr(c.reason)) << c.text;
  }
}

TEST(JsonListsTest, WarningQuotesLongTextShort) {
  test::LogCapture log;
  // Ten thousand unclosed brackets make a text that is both malformed and very deeply nested. The
  // parser must return normally, and its warning must stay under 200 bytes, so it cannot quote the
  // whole input.
  EXPECT_EQ(ParseIntList(std::string(10000, '[')), std::nullopt);
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_LT(log.warnings[0].size(), 200u);
}

}  // namespace
}  // namespace lb
