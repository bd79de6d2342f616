// LocalDateTime: a local calendar date and time of day with microsecond precision, no time zone.
//
// The game's "now" (the daily wheel, the rating check, the background catch-up) is one of these,
// taken from the engine clock so tests can start it at any moment and jump it forward. Its text
// form is "YYYY-MM-DDTHH:MM:SS" (the form stored in settings and given to --start-time).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lb {

class LocalDateTime {
 public:
  LocalDateTime() = default;
  static LocalDateTime FromMicros(int64_t micros) { return LocalDateTime(micros); }
  static LocalDateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                 double second = 0.0);
  // The computer's local wall-clock time.
  static LocalDateTime SystemNow();
  // Parses "YYYY-MM-DDTHH:MM:SS" (a space may replace the T; seconds may have a fraction; the time
  // may be left out). Nothing else is accepted.
  static std::optional<LocalDateTime> Parse(std::string_view text);

  int64_t micros() const { return micros_; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;

  // Midnight at the start of this date.
  LocalDateTime Date() const;
  LocalDateTime AddSeconds(double seconds) const;
  LocalDateTime AddDays(int days) const { return AddSeconds(days * 86400.0); }
  // Seconds from `earlier` to this moment (negative when this is earlier).
  double SecondsSince(const LocalDateTime& earlier) const;
  std::string ToString() const;

  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

 private:
  explicit LocalDateTime(int64_t micros) : micros_(micros) {}
  int64_t micros_ = 0;  // microseconds since 1970-01-01T00:00:00 local
};

}  // namespace lb
