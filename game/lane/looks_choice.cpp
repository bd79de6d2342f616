/*
 * The three public readers differ only in their settings key; ReadLookIndex does the reading, the
 * range check and the warning for all of them.
 */
#include "game/lane/looks_choice.h"

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/settings/settings_store.h"

namespace lb {
namespace {

int ReadLookIndex(const char* key, size_t count) {
  const int value = SettingsStore::Current().GetInt(key, 0);
  const bool past_end = count > 0 && static_cast<size_t>(value) >= count;
  if (value >= 0 && !past_end) return value;
  // Remembers the last bad value warned about for each key. These readers may be called
  // repeatedly, so a stored 7 in a list of 5 warns once, and again only after a different bad
  // value turns up.
  static std::map<std::string, int> reported;
  const auto it = reported.find(key);
  if (it == reported.end() || it->second != value) {
    reported[key] = value;
    log::Warning("stored \"" + std::string(key) + "\" is " + std::to_string(value) +
                 ", which names no look (" + std::to_string(count) + " available); using 0");
  }
  return 0;
}

}  // namespace

int CurrentLaneTheme(size_t theme_count) {
  return ReadLookIndex("CurrentTheme", theme_count);
}
int CurrentPinLook(size_t pin_look_count) {
  return ReadLookIndex("CurrentPin", pin_look_count);
}
int CurrentBallDesign(size_t design_count) {
  return ReadLookIndex("CurrentBall", design_count);
}

}  // namespace lb
