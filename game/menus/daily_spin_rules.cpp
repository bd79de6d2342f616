/*
 * Stores and judges the date from which the next free spin may be taken, and formats the time
 * left. The date travels as text through SettingsStore, and absent or unreadable text both reach
 * the caller as nullopt.
 */
#include "game/menus/daily_spin_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/settings/settings_store.h"
#include "game/data/player_record_keys.h"

namespace lb {

std::optional<LocalDateTime> ReadDailyRewardOpenDate() {
  SettingsStore& store = SettingsStore::Current();
  if (!store.HasKey(data::keys::kDailyRewardOpenDate)) return std::nullopt;
  const std::string text = store.GetString(data::keys::kDailyRewardOpenDate);
  std::optional<LocalDateTime> when = LocalDateTime::Parse(text);
  if (!when) {
    log::Warning("[DailyRewardScreenController] stored \"DailyRewardOpenDate\" is not a date: \"" +
                 text + "\"; the spin counts as never taken");
  }
  return when;
}

void WriteDailyRewardOpenDate(const LocalDateTime& when) {
  SettingsStore::Current().SetString(data::keys::kDailyRewardOpenDate, when.ToString());
}

bool IsDailySpinUsedUp(const LocalDateTime& now, const LocalDateTime& stored) {
  // Stored 25 December 19:05 means used up through 24 December 23:59 and free from 25 December
  // 00:00.
  return now.Date() < stored.Date();
}

std::string CountdownText(double seconds) {
  // Negative input becomes 0 and fractions are dropped. 25509 seconds give 7 hours, 5 minutes and
  // 9 seconds; whole days fall away, so 90000 seconds show 01 : 00 : 00.
  const auto whole = static_cast<int64_t>(std::floor(std::max(seconds, 0.0)));
  const int64_t hours = whole / 3600 % 24;
  const int64_t minutes = whole / 60 % 60;
  const int64_t secs = whole % 60;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld : %02lld : %02lld", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(secs));
  return text;
}

}  // namespace lb
