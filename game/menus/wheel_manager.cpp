/*
 * Draws a prize by weight, turns the wheel to it and hands the prize over, as a chain of routines
 * on the component. SpinTheWheel stores the winner and passes a copy to AnimateSpin, whose tween
 * starts GiveReward when it completes. The copy travels down the chain, so a later draw into
 * winningItem doesn't change the prize being paid, while the landing angle is worked out from
 * winning_index_. SimulateTheWheel draws from the same random stream but leaves the stored winner
 * alone.
 */
#include "game/menus/wheel_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "game/audio/sound_manager.h"
#include "game/match/game_manager.h"
#include "game/menus/daily_reward_screen_controller.h"

namespace lb {
namespace {

// A popup among the wheel's parents wins over the shared instance. The result can still be null,
// so callers check it.
DailyRewardScreenController* PopupOf(const Component& wheel) {
  if (auto* popup = wheel.gameObject().GetComponentInParent<DailyRewardScreenController>())
    return popup;
  return DailyRewardScreenController::Inst();
}

float ZAngle(const ObjectRef& object) {
  const GameObject* o = object.get();
  return o != nullptr ? o->transform().localEulerAngles().z : 0.0f;
}

}  // namespace

void WheelManager::PickWinningItem(WheelResults* wheelResults) {
  // The draw covers 0 to the sum of the weights, so dropChance values are relative and need not
  // add up to 1 or 100: weights 1 and 3 give odds of one in four and three in four.
  const int pick = WeightedPick(wheelItems, Random::Global().Range(0.0f, TotalWeight(wheelItems)));
  // With nothing to pick, the previous winner and its index stay as they were and nothing is
  // recorded.
  if (pick < 0) return;
  winning_index_ = pick;
  winningItem = wheelItems[static_cast<size_t>(pick)];
  if (wheelResults != nullptr) wheelResults->itemsWon.push_back(winningItem);
}

void WheelManager::SpinTheWheel() {
  if (wheelItems.empty()) {
    log::Warning("[WheelManager] the wheel has no segments; nothing to spin");
    return;
  }
  PickWinningItem();
  // The upper bound is excluded for whole numbers, so the default 3 and 4 always give 3 seconds.
  // This draw follows the prize draw on the same stream, and swapping them would change the
  // results for a given seed.
  const int spinTime = Random::Global().Range(minSpinTime, maxSpinTime);
  Trace::Emit("wheel", Json{{"segment", winning_index_},
                            {"kind", std::string(ItemTypeName(winningItem.itemType))},
                            {"value", winningItem.itemValue}});
  StartRoutine(AnimateSpin(static_cast<float>(spinTime), winningItem));
}

WheelResults WheelManager::SimulateTheWheel(int numberOfSpins) {
  WheelResults results = SimulateSpins(wheelItems, numberOfSpins, Random::Global());
  log::Info(SimulationSummary(results));
  return results;
}

void WheelManager::ResetRotation() {
  GameObject* first = gameObject().GetChild(0);
  if (first == nullptr || wheelItems.empty()) return;
  // The cast to int keeps the division signed; dividing by the unsigned size would turn -360 into
  // a huge positive number. The division drops the fraction: 8 segments give -45, 7 give -51.
  const int angle = -360 / static_cast<int>(wheelItems.size());
  first->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(angle)});
}

Routine WheelManager::AnimateSpin(float spinTime, WheelItem winning) {
  if (DailyRewardScreenController* popup = PopupOf(*this)) popup->EnableGlowObj(false);
  is_Wheel_Spinning = true;
  log::Info("Winning item: " + std::string(ItemTypeName(winning.itemType)) + " " + winning.prefix +
            std::to_string(winning.itemValue) + winning.affix +
            "\nTarget angle: " + std::to_string(ZAngle(winning.itemObject)));
  if (spinCurves.empty()) {
    log::Warning("No spin animation curves defined! Creating and using an example curve...");
    spinCurves.push_back({{0.0f, 0.0f}, {1.0f, 1.0f}});
  }
  const float startAngle = ZAngle(spinObject);
  // With 3 seconds, clockwise, segment 2 of 8, this is 3 x 360 + 2.5 x 45 = 1192.5 degrees;
  // counter-clockwise it is -1080 + 112.5 = -967.5.
  const float landingAngle = LandingAngle(static_cast<int>(spinTime), spinDirection, winning_index_,
                                          static_cast<int>(wheelItems.size()));
  co_await EndOfFrame{};
  GameObject* wheel = spinObject.get();
  // The object is looked up only after the wait, since it may have gone by the end of the frame.
  if (wheel == nullptr) co_return;
  const ObjectRef wheel_ref = spinObject;
  const Ref<WheelManager> self(this);
  TweenFloat(*wheel, startAngle, landingAngle, spinTime,
             [wheel_ref](float angle) {
               if (GameObject* w = wheel_ref.get())
                 w->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
             })
      .SetEase(Ease::kInOutSine)
      .OnComplete([self, winning] {
        // The reward runs as a routine of the manager, so nothing is handed over if the manager
        // has gone by the time the wheel stops.
        if (WheelManager* manager = self.get()) manager->StartRoutine(manager->GiveReward(winning));
      });
}

Routine WheelManager::GiveReward(WheelItem winning) {
  if (audio::SoundManager* sound = audio::SoundManager::Inst()) sound->Play("FortuneWheel");
  co_await WaitForSeconds{RewardDelaySeconds};
  DailyRewardScreenController* popup = PopupOf(*this);
  if (popup != nullptr) popup->EnableGlowObj(true);
  if (GameManager* gm = GameManager::Instance()) {
    switch (winning.itemType) {
      case ITEM_TYPES::None:
        break;
      case ITEM_TYPES::Cash:
        gm->ShowRewardPopUp(true, winning.itemValue);
        break;
      case ITEM_TYPES::Theme:
        gm->ShowRewardPopUp(false, ItemPrizeFallbackCash);
        break;
      case ITEM_TYPES::MysteryBox:
        // The range yields 0 or 1, the even odds between an item and cash.
        if (Random::Global().Range(0, 2) == 1) {
          gm->ShowRewardPopUp(false, ItemPrizeFallbackCash);
        } else {
          gm->ShowRewardPopUp(true, Random::Global().Range(MysteryCashMin, MysteryCashMax));
        }
        break;
    }
  }
  // The popup is looked up afresh after the reward call instead of reusing the earlier pointer.
  popup = PopupOf(*this);
  if (popup != nullptr) popup->Enable_DoubleReward_Button(winning.itemValue);
  co_await WaitForSeconds{RestDelaySeconds};
  is_Wheel_Spinning = false;
}

}  // namespace lb
