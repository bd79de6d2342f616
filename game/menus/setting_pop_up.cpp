/*
 * Routes the settings popup's buttons to whatever carries them out: the player record for rating,
 * the platform services for links and sharing, and the match manager for toasts and closing.
 * Managers are looked up on each call, and an absent one turns that step into a no-op. The native
 * ad is held off between OnEnable and OnDisable, so the two must stay paired.
 */
#include "game/menus/setting_pop_up.h"

#include <string>

#include "engine/platform/services.h"
#include "game/ads/ads_manager.h"
#include "game/data/general_data_manager.h"
#include "game/match/game_manager.h"
#include "game/menus/support_links.h"

namespace lb {
namespace {

void Toast(std::string_view text) {
  if (GameManager* gm = GameManager::Instance()) gm->MakeToast(text);
}

}  // namespace

void SettingPopUp::OnEnable() {
  if (AdsManager* ads = AdsManager::Inst()) ads->DisableNativeAd();
}

void SettingPopUp::OnDisable() {
  if (AdsManager* ads = AdsManager::Inst()) ads->EnableNativeAd();
}

void SettingPopUp::Rate_Us_Button_Click() {
  if (data::GeneralDataManager* record = data::GeneralDataManager::Instance())
    record->Rate_Link_Open();
}

void SettingPopUp::Contact_Button_Click() {
  SendEmail();
}

void SettingPopUp::SendEmail() {
  Services::App().OpenUrl(SupportMailUrl());
}

void SettingPopUp::Share_Button_Click() {
  Share_Game_Link();
}

void SettingPopUp::Share_Game_Link() {
  const data::GeneralDataManager* record = data::GeneralDataManager::Instance();
  // Only the Android link needs the record; without one the message is still shared, with nothing
  // after its Android label.
  const std::string android = record != nullptr ? record->AndroidShareAndRateLink : std::string();
  const std::string text = ShareMessage(android, data::GeneralDataManager::IOSShareAndRateLink);
  switch (Services::Share().Share(text, kShareTitle)) {
    // No toast here, as the sheet itself is the player's feedback.
    case ShareOutcome::kSheetShown:
      break;
    case ShareOutcome::kCopied:
      Toast("Copied to clipboard!");
      break;
    case ShareOutcome::kFailed:
      Toast("Share Not Available!");
      break;
  }
}

void SettingPopUp::Privacy_Policy_Button_Click() {
  Services::App().OpenUrl(PrivacyPolicyUrl());
}

void SettingPopUp::Close_Popup_Button_Click() {
  if (GameManager* gm = GameManager::Instance()) gm->Hide_Popup();
}

}  // namespace lb
