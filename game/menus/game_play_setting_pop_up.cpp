#include "game/menus/game_play_setting_pop_up.h"

#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "game/flow/scene_controller.h"
#include "game/lane/bowling_ball_automatic_throw.h"

namespace lb {

void GamePlaySettingPopUp::CloseButtonClick() {
  if (GameManager* gm = GameManager::Instance()) gm->Hide_Popup();
}

void GamePlaySettingPopUp::GiveUpButton() {
  if (Bowling_BallAutomaticThrow* thrower = Bowling_BallAutomaticThrow::Instance()) {
    thrower->StopTurn();
    // The turn and the swings run as moves of the ball, handed on by those routines.
    KillTweens(thrower->gameObject());
  }
  if (SceneController* scenes = SceneController::Instance())
    scenes->GoTo_GamePlayScene_At_SplashOff();
  if (GameManager* gm = GameManager::Instance()) gm->Hide_Popup();
}

}  // namespace lb
