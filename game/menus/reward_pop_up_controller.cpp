/*
 * Presents one prize and either grants it or pays it. SetData tries an item first and falls back
 * to cash, and the two paths leave the video offer and the claim button in opposite states.
 * SetData and GiveReward both pay through StartCashPayment, which reads `_rewardCash`, so SetData
 * must run first for the second payment to match the label. The balance changes only in the
 * callback handed to the coin animation.
 */
#include "game/menus/reward_pop_up_controller.h"

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/time/routine.h"
#include "game/ads/ads_manager.h"
#include "game/data/general_data_manager.h"
#include "game/data/owned_items.h"
#include "game/menus/result_pop_up_support.h"

namespace lb {
namespace {

using data::GeneralDataManager;

// The cash payment: after its wait, a coin from `source` (or, once that is gone, from where it
// was) into the counter.
Routine CashPayment(ObjectRef source, Vec3 from, int amount) {
  // The coroutine holds its parameters by value and never touches the controller, which may be
  // gone once the wait ends.
  co_await WaitForSeconds{RewardPopUpController::PaymentDelaySeconds};
  if (source.get() != nullptr) from = result::WorldPositionOf(source);
  if (GameManager* gm = GameManager::Instance()) {
    gm->MoneyAnimation(from, result::CashIconPos(), {},
                       [amount] { GeneralDataManager::UpdateCash(amount); });
  }
}

void Show(const ObjectRef& object, bool on) {
  if (GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void RewardPopUpController::SetData(bool isCash, int rewardAmount) {
  if (!isCash) {
    const GameManager::LockedItem item = GameManager::GetRandomLockedTheme();
    // An empty kind means no item was found; control then falls into the cash branch, so
    // `rewardAmount` matters even for an item prize.
    if (!item.kind.empty()) {
      GrantItem(item);
      return;
    }
  }
  Show(cashObj, true);
  // Stored before StartCashPayment reads it, and kept for GiveReward: an amount of 50 shows "+50",
  // and a paid video brings the total to 100.
  _rewardCash = rewardAmount;
  result::SetText(amountText, "+" + std::to_string(_rewardCash));
  Show(doubleRewardObj, true);
  Show(claimButtonObj, false);
  StartCashPayment();
}

void RewardPopUpController::GrantItem(const GameManager::LockedItem& item) {
  Show(cashObj, false);
  Show(doubleRewardObj, false);
  Show(claimButtonObj, true);
  struct Kind {
    const char* name;
    data::ItemKind kind;
    const ObjectRef& presentation;
    const Ref<ui::Image>& picture;
  };
  const Kind kinds[] = {
      {"Bg", data::ItemKind::kTheme, bgThemeObj, bgThemeSp},
      {"Ball", data::ItemKind::kBall, ballTheme, ballSp},
      {"Pin", data::ItemKind::kPin, pinTheme, pinSp},
  };
  // The names must equal `item.kind` exactly, since a row that differs is skipped along with its
  // grant.
  for (const Kind& kind : kinds) {
    if (item.kind != kind.name) continue;
    Show(kind.presentation, true);
    ui::Image* picture = kind.picture.get();
    // A missing picture or thumbnail skips only the drawing; the item is still granted below.
    if (const ui::Sprite* thumb =
            GeneralDataManager::FindThumb(data::ItemThumbs(kind.kind), item.index);
        picture != nullptr && thumb != nullptr) {
      picture->SetSprite(*thumb);
    }
    // Owned (and written to the store at once, so a prize survives a crash) and in use.
    data::AddOwnedItem(kind.kind, item.index);
    data::SetItemInUse(kind.kind, item.index);
  }
}

void RewardPopUpController::StartCashPayment() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  // The position is read now, while the picture exists, as the fallback start point for
  // CashPayment.
  gm->StartRoutine(CashPayment(cashObj, result::WorldPositionOf(cashObj), _rewardCash));
}

void RewardPopUpController::DoubleRewardButton() {
  if (AdsManager* ads = AdsManager::Inst()) ads->RequestAndLoadRewardedAd("RewardPopUp");
}

void RewardPopUpController::GiveReward() {
  StartCashPayment();
  Show(doubleRewardObj, false);
  Show(claimButtonObj, true);
}

void RewardPopUpController::CloseButton() {
  if (GameManager* gm = GameManager::Instance()) gm->Hide_Popup();
}

}  // namespace lb
