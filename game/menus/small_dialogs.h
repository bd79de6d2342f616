// The two small dialogs: the rating request (RateUsPopUp) and the quit confirmation (ExitPopUp,
// component QuitPopUp, opened by the back key on the home screen).
//
// Rules:
// - Rating: rate opens the store page (GeneralDataManager::Rate_Link_Open) and closes the popup;
//   close only closes it.
// - Quit: yes writes the player record's owned lists and asks the platform to quit (the program
//   ends after the frame, sending every quit callback as usual); no closes the popup.
#pragma once

#include "engine/object/component.h"

namespace lb {

class RateUsPopUp : public Component {
 public:
  void Rate_Us_Button_Click();
  void Close_Popup_Click();
};

class QuitPopUp : public Component {
 public:
  void Exit_Yes_Button_Click();
  void Exit_No_Button_Click();
};

}  // namespace lb
