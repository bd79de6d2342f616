#include "game/lane/looks_choice.h"

#include "engine/settings/settings_store.h"

namespace lb {

int CurrentLaneTheme() {
  return SettingsStore::Current().GetInt("CurrentTheme", 0);
}
int CurrentPinLook() {
  return SettingsStore::Current().GetInt("CurrentPin", 0);
}
int CurrentBallDesign() {
  return SettingsStore::Current().GetInt("CurrentBall", 0);
}

}  // namespace lb
