/*
 * Checks that date-time text survives parsing and printing, that arithmetic carries across day,
 * month and epoch boundaries, and that malformed text gives an empty result.
 */
#include <gtest/gtest.h>

#include "engine/time/local_date_time.h"

namespace lb {
namespace {

TEST(LocalDateTime, ParsesPrintsAndDoesCalendarArithmetic) {
  const auto t = LocalDateTime::Parse("2026-12-22T23:59:00");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ToString(), "2026-12-22T23:59:00");
  const LocalDateTime later = t->AddSeconds(120);
  EXPECT_EQ(later.ToString(), "2026-12-23T00:01:00");
  EXPECT_EQ(later.Date().ToString(), "2026-12-23T00:00:00");
  EXPECT_LT(t->Date(), later.Date());
  EXPECT_DOUBLE_EQ(later.SecondsSince(*t), 120.0);
  // 2024 is a leap year, so the day after 28 February is the 29th.
  EXPECT_EQ(LocalDateTime::Parse("2024-02-28T12:00:00")->AddDays(1).ToString(),
            "2024-02-29T12:00:00");
  EXPECT_EQ(LocalDateTime::Parse("1969-12-31T23:59:59")->AddSeconds(1).ToString(),
            "1970-01-01T00:00:00");
}

TEST(LocalDateTime, RefusesMalformedText) {
  // Month 13, 30 February and hour 24 are well-formed but out of range; other entries break the
  // layout, such as a dot with no digits after it.
  for (const char* bad :
       {"", "2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-12-22T24:00:00", "2026/12/22",
        "2026-12-22T10:00", "2026-12-22X10:00:00", "2026-12-22T10:00:00.", "tomorrow"}) {
    EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
  }
  EXPECT_TRUE(LocalDateTime::Parse("2026-12-22"));
  EXPECT_TRUE(LocalDateTime::Parse("2026-12-22 10:00:00.25"));
}

}  // namespace
}  // namespace lb
