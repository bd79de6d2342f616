// SettingPopUp: the home screen's settings (SettingPopUp): the sound-effect and vibration
// switches (game/menus/setting_switches.h), rating, the support e-mail, sharing, the privacy page
// and close.
//
// Rules:
// - Enabled, the native ad hides; disabled, it shows again.
// - Rate opens the store page (GeneralDataManager::Rate_Link_Open). Contact opens the support
//   e-mail and Privacy the privacy page, both through the platform's URL handler
//   (game/menus/support_links.h); nothing is reported when no handler takes them.
// - Share offers the share message to the platform (Services::Share): on a phone the share sheet
//   opens; on the desktop the text goes to the clipboard and the toast "Copied to clipboard!"
//   says so; when nothing can take it, the toast "Share Not Available!".
#pragma once

#include "engine/object/component.h"
#include "game/menus/setting_switches.h"

namespace lb {

class SettingPopUp : public SettingSwitches<Component> {
 public:
  void Rate_Us_Button_Click();
  void Contact_Button_Click();
  void Share_Button_Click();
  void Privacy_Policy_Button_Click();
  void Close_Popup_Button_Click();

  void SendEmail();
  void Share_Game_Link();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lb
