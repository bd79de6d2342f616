/*
 * One integer setting backs both functions; a missing key reads as 0, so a new player counts as
 * not having played it.
 */
#include "game/lane/tutorial_flag.h"

#include "engine/settings/settings_store.h"

namespace lb {

bool IsTutorialPlayed() {
  return SettingsStore::Current().GetInt("IsTutorialPlayed", 0) == 1;
}
void SetTutorialPlayed(bool played) {
  SettingsStore::Current().SetInt("IsTutorialPlayed", played ? 1 : 0);
}

}  // namespace lb
