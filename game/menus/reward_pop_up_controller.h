// RewardPopUpController: the reward popup (Reward), which presents a prize of the daily wheel on
// top of the wheel: cash, paid by a coin into the counter with an offer to pay it again for a
// video, or a catalogue item the player did not own, granted and put in use at once.
//
// Rules:
// - SetData(isCash, amount), right after the popup opens: an item prize takes a random locked
//   item (GameManager::GetRandomLockedTheme); its kind's presentation shows the item's thumbnail,
//   the item joins the owned list of its kind and becomes the one in use, and only the claim
//   button is offered (no video). A cash prize, or an item prize with nothing left to win, pays
//   `amount` (the label shows "+amount") and offers the video (with a button to decline it).
// - A cash payment waits 0.5 s, then flies a coin from the cash picture to the counter's coin icon;
//   the amount reaches the balance as it lands. The payment belongs to the match manager, not to
//   the popup, so a prize is paid even when the popup is closed before its coin starts.
// - GiveReward (a "RewardPopUp" video that paid) pays once more, hides the offer and shows the
//   claim button. CloseButton closes the popup, which makes the wheel the top popup again.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"

namespace lb {

class RewardPopUpController : public Component, public RewardPopupData {
 public:
  static constexpr float PaymentDelaySeconds = 0.5f;
  static constexpr int DefaultRewardCash = 50;

  ObjectRef cashObj;
  ObjectRef doubleRewardObj;
  ObjectRef claimButtonObj;
  ObjectRef bgThemeObj;
  ObjectRef ballTheme;
  ObjectRef pinTheme;
  Ref<ui::Image> bgThemeSp;
  Ref<ui::Image> ballSp;
  Ref<ui::Image> pinSp;
  Ref<ui::Text> amountText;

  void SetData(bool isCash, int rewardAmount) override;
  void DoubleRewardButton();
  void GiveReward();
  void CloseButton();

  int rewardCash() const { return _rewardCash; }

 private:
  // Grants `item` (a kind and an index) and shows it.
  void GrantItem(const GameManager::LockedItem& item);
  void StartCashPayment();

  int _rewardCash = DefaultRewardCash;
};

}  // namespace lb
