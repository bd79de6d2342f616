/*
 * Fills the popup of a won or tied match and pays its reward by coin. Start settles _reward once,
 * and every payment then goes through StartMoneyAnimation. WatchVideoButton raises _isAd, which
 * the next coin's start action uses up. The label grows when a coin starts moving and the balance
 * when it lands, so the label runs ahead of the balance for the length of the flight.
 */
#include "game/menus/level_complete_pop_up.h"

#include <string>

#include "engine/object/game_object.h"
#include "game/ads/ads_manager.h"
#include "game/data/general_data_manager.h"
#include "game/data/navigation_types.h"
#include "game/match/game_manager.h"
#include "game/menus/result_pop_up_support.h"

namespace lb {

void LevelCompletePopUp::Start() {
  GameManager* gm = GameManager::Instance();
  // Without a GameManager the result counts as a win.
  const bool tie = gm != nullptr && gm->IsMatchTie;
  if (tie) {
    _reward = TieReward;
    if (ui::Image* title = titleImg.get(); title != nullptr && !tieSp.IsNone())
      title->SetSprite(tieSp);
    result::SetText(titleText, "IT'S A TIE!");
    if (GameObject* winner = playerObj.get()) winner->SetActive(false);
  } else {
    _reward = WinReward;
    result::SetText(winnerName, data::GeneralDataManager::PlayerName());
    result::ShowPlayerAvatar(winnerProfile);
  }
  ShowAvatars();
  result::SetText(rewardText, std::to_string(_reward));
  // Cleared only after it has been read into tie; left set, it would make the next result popup
  // show a tie as well.
  if (gm != nullptr) gm->IsMatchTie = false;
  if (AdsManager* ads = AdsManager::Inst()) ads->RequestAndLoadInterstitialAd(false);
  SetScore();
  result::TraceFilled(data::Popup::LevelCompleteMultiPlayer, _reward);
}

void LevelCompletePopUp::WatchVideoButton() {
  _isAd = true;
  if (AdsManager* ads = AdsManager::Inst()) ads->RequestAndLoadRewardedAd("LevelCompleteDouble");
}

void LevelCompletePopUp::StartMoneyAnimation() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  // The coin waits before it moves, so the start action uses this Ref to find out whether the
  // popup still exists.
  const Ref<LevelCompletePopUp> self(this);
  const int amount = _reward;
  // The coin pays as it lands even when the popup has gone by then.
  gm->MoneyAnimation(
      result::WorldPositionOf(rewardText.get()), result::CashIconPos(),
      [self] {
        if (LevelCompletePopUp* popup = self.get()) popup->OnPaymentStart();
      },
      [amount] { data::GeneralDataManager::UpdateCash(amount); });
}

void LevelCompletePopUp::OnPaymentStart() {
  if (_isAd) {
    if (ui::Button* button = adBtn.get()) {
      button->SetInteractable(false);
      if (Animator* attention = button->gameObject().GetComponent<Animator>())
        attention->SetEnabled(false);
      button->transform().SetLocalScale(Vec3(1.0f));
    }
  }
  _isAd = false;
  // In a win the label shows 200 after the first coin and 400 after a paid video, while each
  // landing adds just 200 to the balance.
  _earnReward += _reward;
  result::SetText(rewardText, std::to_string(_earnReward));
}

}  // namespace lb
