// The daily wheel's calendar rule and countdown text, apart from the popup that shows them.
//
// Rules:
// - The settings key "DailyRewardOpenDate" holds a local date and time in ISO 8601 form
//   ("2026-12-24T19:05:00"): the moment from whose calendar day on the next free spin may be
//   taken. A stored value that does not parse counts as absent (logged), so the spin is available
//   and the key is written afresh.
// - The free spin is used up exactly while today's calendar date is before the stored one; the
//   time of day does not count.
// - The countdown shows the hours, minutes and seconds parts of what is left, two digits each:
//   "07 : 05 : 09" (a blank, a colon and a blank between them).
#pragma once

#include <optional>
#include <string>

#include "engine/time/local_date_time.h"

namespace lb {

// The stored moment, or nullopt when the key is absent or unreadable.
std::optional<LocalDateTime> ReadDailyRewardOpenDate();
void WriteDailyRewardOpenDate(const LocalDateTime& when);

bool IsDailySpinUsedUp(const LocalDateTime& now, const LocalDateTime& stored);

// The countdown label for `seconds` left (more than zero).
std::string CountdownText(double seconds);

}  // namespace lb
