/*
 * Handles the buttons of the rating and quit dialogs. Closing goes through one shared helper;
 * confirming the quit leaves its popup open.
 */
#include "game/menus/small_dialogs.h"

#include "engine/platform/services.h"
#include "game/data/general_data_manager.h"
#include "game/match/game_manager.h"

namespace lb {
namespace {

void ClosePopup() {
  if (GameManager* gm = GameManager::Instance()) gm->Hide_Popup();
}

}  // namespace

void RateUsPopUp::Rate_Us_Button_Click() {
  if (data::GeneralDataManager* record = data::GeneralDataManager::Instance())
    record->Rate_Link_Open();
  ClosePopup();
}

void RateUsPopUp::Close_Popup_Click() {
  ClosePopup();
}

void QuitPopUp::Exit_Yes_Button_Click() {
  // Saved before the quit request, so the write does not depend on what runs during shutdown.
  data::GeneralDataManager::SaveData();
  Services::App().Quit();
}

void QuitPopUp::Exit_No_Button_Click() {
  ClosePopup();
}

}  // namespace lb
