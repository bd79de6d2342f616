/*
 * Runs the home menu: switching it on refreshes the profile, schedules the rating check and swaps
 * the ads, while its buttons either open a popup at once or hand a continuation to an
 * interstitial. Those continuations capture an ObjectRef instead of this and look the managers up
 * again when they run, so they hold no raw pointer while the ad is on screen.
 */
#include "game/menus/home_screen.h"

#include <string>

#include "engine/core/random.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "game/ads/ads_manager.h"
#include "game/ads/native_banner_controller.h"
#include "game/data/general_data_manager.h"
#include "game/flow/scene_controller.h"
#include "game/match/game_manager.h"

namespace lb {
namespace {

using data::GeneralDataManager;
using Popup = data::Popup;

void ShowPopup(Popup popup) {
  if (GameManager* gm = GameManager::Instance()) gm->Show_Popup(popup, true);
}

}  // namespace

void HomeScreen::OnEnable() {
  SetProfile();
  Invoke("ShowRateUs", RateCheckDelaySeconds, [this] { ShowRateUs(); });
  if (AdsManager* ads = AdsManager::Inst()) {
    ads->DestroyBannerAd();
    if (World::Current().FindObjectOfType<NativeBannerController>(true) != nullptr) {
      ads->EnableNativeAd();
    } else {
      ads->RequestNativeAd();
    }
  }
}

void HomeScreen::OnDisable() {
  // The name has to match the one OnEnable gives to Invoke, because that is how the pending call
  // is found.
  CancelInvoke("ShowRateUs");
}

void HomeScreen::SinglePlayer_Click() {
  const ObjectRef self = gameObject().ref();
  ShowInterstitialThen("ShowLoaded", [self] {
    if (GameManager* gm = GameManager::Instance())
      gm->CurrentGameType = GamePlayType::SinglePlayerOffline;
    if (SceneController* scenes = SceneController::Instance())
      scenes->LoadScene(flow::Scene::GamePlaySF);
    if (GameObject* home = self.get()) home->SetActive(false);
  });
}

void HomeScreen::MultiplayerCpu_Click() {
  // Tested before the balance, so a player without the tutorial gets the practice game however
  // little cash they have.
  if (!GeneralDataManager::IsTutorialPlayed()) {
    SinglePlayer_Click();
    return;
  }
  // A balance exactly equal to PlayAmount passes. This only checks the cash; nothing is deducted
  // here.
  if (GeneralDataManager::Cash() < GameManager::PlayAmount) {
    if (GameManager* gm = GameManager::Instance()) gm->MakeToast("Not Enough Cash!");
    return;
  }
  const ObjectRef self = gameObject().ref();
  ShowInterstitialThen("ShowLoaded", [self] {
    if (GameManager* gm = GameManager::Instance()) {
      // Set before the popup opens, so whatever Show_Popup runs already sees a CPU match.
      gm->CurrentGameType = GamePlayType::MultiPlayerCPU;
      gm->Show_Popup(Popup::MultiPlayerFind, true);
    }
    if (GameObject* home = self.get()) home->SetActive(false);
  });
}

void HomeScreen::SettingButtonClick() {
  ShowPopup(Popup::SettingPopUp);
}
void HomeScreen::Theme_Btn_Click() {
  ShowPopup(Popup::Themes);
}
void HomeScreen::Daily_Spin_Click() {
  ShowPopup(Popup::DailySpin);
}
void HomeScreen::ProfileButtonClick() {
  ShowPopup(Popup::ProfilePopUp);
}

void HomeScreen::SetProfile() {
  if (GeneralDataManager::PlayerName().empty()) {
    // Range leaves out its upper bound for integers, hence the + 1 that makes 4999 reachable.
    const int number = Random::Global().Range(FirstRunGuestMin, FirstRunGuestMax + 1);
    GeneralDataManager::SetPlayerName("Guest" + std::to_string(number));
    Invoke("ProfileButtonClick", FirstRunProfileDelaySeconds, [this] { ProfileButtonClick(); });
  }
  if (ui::Image* image = profileImage.get()) {
    if (const ui::Sprite* avatar = GeneralDataManager::PlayerSprite()) image->SetSprite(*avatar);
  }
  if (ui::Text* name = playerName.get()) name->SetText(GeneralDataManager::PlayerName());
}

void HomeScreen::ShowRateUs() {
  // The screen may have been hidden or a popup opened during the delay; the prompt is then
  // dropped, not postponed, until the screen is enabled again.
  if (!gameObject().activeInHierarchy() || GeneralDataManager::ActivePopUpObj()) return;
  if (GameManager* gm = GameManager::Instance()) gm->Show_Rate_Popup();
}

}  // namespace lb
