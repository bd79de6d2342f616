/*
 * Represents a local date and time as one signed count of microseconds and derives the calendar
 * fields from it with std::chrono. FromParts builds the count, and both SystemNow and Parse go
 * through it. The time zone matters only in SystemNow; after that each day has exactly 86400
 * seconds, so differences ignore daylight saving changes.
 */
#include "engine/time/local_date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace lb {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;
constexpr int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

// Integer division in C++ rounds toward zero; this rounds down, so times before 1970 fall on the
// right day. For -1 microsecond, plain division by a day gives day 0, while this gives day -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::chrono::year_month_day Ymd(int64_t micros) {
  const int64_t days = FloorDiv(micros, kMicrosPerDay);
  return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(days)));
}

// The result is never negative: -1 gives 86399999999, the last microsecond of the day before.
int64_t MicrosOfDay(int64_t micros) {
  return micros - FloorDiv(micros, kMicrosPerDay) * kMicrosPerDay;
}

// Accepts digits only, so signs and spaces fail, and leaves `out` unchanged on failure. There is
// no overflow check; the callers read at most four digits.
bool ParseInt(std::string_view text, size_t pos, size_t len, int& out) {
  if (pos + len > text.size()) return false;
  int v = 0;
  for (size_t i = pos; i < pos + len; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

// The time parts are not range-checked but simply added: minute 90 means an hour and a half.
// Seconds round to the nearest microsecond, so 59.9999996 becomes the start of the next minute.
LocalDateTime LocalDateTime::FromParts(int year, int month, int day, int hour, int minute,
                                       double second) {
  const std::chrono::year_month_day ymd{std::chrono::year(year),
                                        std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  const int64_t days = std::chrono::sys_days(ymd).time_since_epoch().count();
  const int64_t micros = days * kMicrosPerDay +
                         (int64_t{hour} * 3600 + int64_t{minute} * 60) * kMicrosPerSecond +
                         static_cast<int64_t>(std::llround(second * 1e6));
  return LocalDateTime(micros);
}

LocalDateTime LocalDateTime::SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // std::tm holds whole seconds only, so the fraction is taken from the same clock reading.
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
      kMicrosPerSecond;
  return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min, local.tm_sec + static_cast<double>(micros) / 1e6);
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The length test comes first because the fixed positions below are indexed directly.
  if (text.size() < 10 || !ParseInt(text, 0, 4, y) || text[4] != '-' || !ParseInt(text, 5, 2, mo) ||
      text[7] != '-' || !ParseInt(text, 8, 2, d)) {
    return std::nullopt;
  }
  double fraction = 0.0;
  if (text.size() > 10) {
    if ((text[10] != 'T' && text[10] != ' ') || text.size() < 19 || !ParseInt(text, 11, 2, h) ||
        text[13] != ':' || !ParseInt(text, 14, 2, mi) || text[16] != ':' ||
        !ParseInt(text, 17, 2, s)) {
      return std::nullopt;
    }
    if (text.size() > 19) {
      // A dot with no digit after it is refused.
      if (text[19] != '.' || text.size() == 20) return std::nullopt;
      double scale = 0.1;
      // Each digit weighs a tenth of the one before: ".25" gives 2 * 0.1 + 5 * 0.01.
      for (size_t i = 20; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        fraction += (text[i] - '0') * scale;
        scale /= 10.0;
      }
    }
  }
  const std::chrono::year_month_day ymd{std::chrono::year(y),
                                        std::chrono::month(static_cast<unsigned>(mo)),
                                        std::chrono::day(static_cast<unsigned>(d))};
  // ok() refuses dates that do not exist, such as 2023-02-29. A leap second written as 60 is
  // refused too.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return FromParts(y, mo, d, h, mi, s + fraction);
}

int LocalDateTime::year() const {
  return static_cast<int>(Ymd(micros_).year());
}
int LocalDateTime::month() const {
  return static_cast<int>(static_cast<unsigned>(Ymd(micros_).month()));
}
int LocalDateTime::day() const {
  return static_cast<int>(static_cast<unsigned>(Ymd(micros_).day()));
}
int LocalDateTime::hour() const {
  return static_cast<int>(MicrosOfDay(micros_) / (3600 * kMicrosPerSecond));
}
// For 13:45:30 the division gives 825 whole minutes since midnight, and 825 % 60 is 45.
int LocalDateTime::minute() const {
  return static_cast<int>(MicrosOfDay(micros_) / (60 * kMicrosPerSecond) % 60);
}
int LocalDateTime::second() const {
  return static_cast<int>(MicrosOfDay(micros_) / kMicrosPerSecond % 60);
}

LocalDateTime LocalDateTime::Date() const {
  return LocalDateTime(FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay);
}

LocalDateTime LocalDateTime::AddSeconds(double seconds) const {
  return LocalDateTime(micros_ + static_cast<int64_t>(std::llround(seconds * 1e6)));
}

double LocalDateTime::SecondsSince(const LocalDateTime& earlier) const {
  return static_cast<double>(micros_ - earlier.micros_) / 1e6;
}

// The fraction of a second is dropped, so parsing the text again can give a slightly earlier
// moment.
std::string LocalDateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(),
                minute(), second());
  return buf;
}

}  // namespace lb
