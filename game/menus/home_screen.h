// HomeScreen: the main menu of the home scene, on the persistent interface root (it is
// GameManager::homeScreen). It shows the player's avatar and name and offers practice, a match,
// the settings, the catalogue, the daily wheel and the profile.
//
// Rules:
// - Each time it is switched on: SetProfile, the rating check (ShowRateUs) 2 s later, the banner
//   ad removed, and the native ad shown again when a native layout exists (active or not) or
//   requested when none does. Switched off, the pending check is cancelled.
// - SetProfile: a first run (no name stored) names the player "Guest" + a number from 101 to 4999
//   and opens the profile popup 1 s later; then the avatar and name are shown.
// - Practice and match go through an interstitial ("ShowLoaded"); its continuation starts the
//   game and switches this object off. A match needs the tutorial done (otherwise it is a practice
//   game) and at least GameManager::PlayAmount cash (otherwise the toast "Not Enough Cash!").
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace lb {

class HomeScreen : public Component {
 public:
  static constexpr float RateCheckDelaySeconds = 2.0f;
  static constexpr float FirstRunProfileDelaySeconds = 1.0f;
  static constexpr int FirstRunGuestMin = 101;
  static constexpr int FirstRunGuestMax = 4999;

  Ref<ui::Image> profileImage;
  Ref<ui::Text> playerName;

  void SinglePlayer_Click();
  void MultiplayerCpu_Click();
  void SettingButtonClick();
  void Theme_Btn_Click();
  void Daily_Spin_Click();
  void ProfileButtonClick();
  void SetProfile();
  void ShowRateUs();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lb
