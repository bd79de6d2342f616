// GamePlaySettingPopUp: the lane's settings (GamePlaySetting), opened by the lane's menu button
// and the back key: the sound-effect and vibration switches (game/menus/setting_switches.h), close
// and give up.
//
// Rules:
// - Close (the button and the back key) closes the popup.
// - Give up abandons the game: the computer opponent's throw stops at once (its routines and the
//   moves it has set going on its ball), the way home starts (SceneController::
//   GoTo_GamePlayScene_At_SplashOff) and the popup closes. A match's entry fee is not refunded and
//   no result popup shows.
#pragma once

#include "game/lane/singleton_component.h"
#include "game/match/game_manager.h"
#include "game/menus/setting_switches.h"

namespace lb {

class GamePlaySettingPopUp : public SettingSwitches<SingletonComponent<GamePlaySettingPopUp>>,
                             public BackKeyHandler {
 public:
  void CloseButtonClick();
  void GiveUpButton();

  void OnBackKey() override { CloseButtonClick(); }
};

}  // namespace lb
