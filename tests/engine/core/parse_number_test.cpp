// Numbers read as the user wrote them: the whole text, in the C locale's form, within range; and
// the browser build's reader of floating-point text agrees with the standard one on every case.
#include "engine/core/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace lb {
namespace {

template <class T>
std::optional<T> Read(std::string_view text) {
  T value{};
  if (!ParseNumber(text, value)) return std::nullopt;
  return value;
}

TEST(ParseNumber, OnlyTheWholeTextInRangeIsANumber) {
  EXPECT_EQ(Read<int32_t>("42"), 42);
  EXPECT_EQ(Read<int32_t>("-2147483648"), INT32_MIN);
  EXPECT_EQ(Read<uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(Read<double>("0.25"), 0.25);
  EXPECT_EQ(Read<double>("-1e3"), -1000.0);
  for (const char* bad : {"", " 1", "1 ", "+1", "0x10", "1.5", "1e3", "2147483648", "--1", "1a"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Read<int32_t>(bad));
  }
  EXPECT_FALSE(Read<uint64_t>("-1"));
  EXPECT_FALSE(Read<float>("1e39")) << "out of a float's range";
  int32_t untouched = 7;
  EXPECT_FALSE(ParseNumber("x", untouched));
  EXPECT_EQ(untouched, 7);
}

TEST(ParseNumber, TheBrowsersReaderAgreesWithTheStandardOne) {
  const char* cases[] = {"0",   "12.5", "-0.25", ".5",     "5.",  "1e-3",  "2E+2", "inf",
                         "nan", "",     " 1",    "1 ",     "+1",  "0x1p3", "1e",   "1.2.3",
                         "e5",  "-",    "1e999", "1e-400", "\t2", "3,5",   "1_000"};
  for (const char* text : cases) {
    SCOPED_TRACE(std::string("'") + text + "'");
    double standard = 0.0;
    double browsers = 0.0;
    const bool standard_ok = ParseNumber(text, standard);
    ASSERT_EQ(detail::ParseWithStrtod(text, browsers), standard_ok);
    if (standard_ok && !std::isnan(standard)) {
      EXPECT_EQ(browsers, standard);
    }
  }
}

}  // namespace
}  // namespace lb
