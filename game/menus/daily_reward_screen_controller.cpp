/*
 * Runs the daily wheel popup around one flag, _isRewardClaim, which decides whether the label
 * invites a spin or counts down. OnCreated picks the wheel that the later methods use; Start then
 * sizes it, checks the stored date and sets the label. A spin begins in Claim_Button or
 * GiveReward, and Enable_DoubleReward_Button afterwards stores the next date and returns to the
 * countdown. The ticks compare the clock with tomorrow, while Check_Claim compares calendar days
 * with the stored date.
 */
#include "game/menus/daily_reward_screen_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/time/clock.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/data/general_data_manager.h"
#include "game/lane/game_play_manager.h"
#include "game/match/game_manager.h"
#include "game/menus/daily_spin_rules.h"

namespace lb {
namespace {

constexpr const char* kCountdownCall = "Set_Remaining_Time";
constexpr const char* kTapToSpin = "TAP TO SPIN";

LocalDateTime Now() {
  return Clock::Current().Now();
}

template <class T>
void ShowObjectOf(const Ref<T>& component, bool on) {
  if (T* c = component.get()) c->gameObject().SetActive(on);
}

}  // namespace

void DailyRewardScreenController::OnCreated() {
  Register();
  // An empty kind means nothing is left to unlock. The choice is made once, so unlocking the last
  // item does not swap the wheel while this popup object lives.
  const bool anything_locked = !GameManager::GetRandomLockedTheme().kind.empty();
  ShowObjectOf(wheelManagerWithTheme, anything_locked);
  ShowObjectOf(wheelRectWithoutTheme, !anything_locked);
  _currentWheelRect = anything_locked ? wheelRectWithTheme : wheelRectWithoutTheme;
  _currentWheelManager = anything_locked ? wheelManagerWithTheme : wheelManagerWithoutTheme;
}

void DailyRewardScreenController::OnEnable() {
  if (AdsManager* ads = AdsManager::Inst()) ads->DisableNativeAd();
}

void DailyRewardScreenController::OnDisable() {
  if (AdsManager* ads = AdsManager::Inst()) ads->EnableNativeAd();
}

void DailyRewardScreenController::Start() {
  Set_Wheel();
  Check_Claim();
  Set_Claim_Text();
  tomorrow = Now().Date().AddDays(1);
}

bool DailyRewardScreenController::IsSpinning() const {
  const WheelManager* wheel = _currentWheelManager.get();
  return wheel != nullptr && wheel->is_Wheel_Spinning;
}

// ---- The daily rule and the label ----

void DailyRewardScreenController::Check_Claim() {
  const std::optional<LocalDateTime> stored = ReadDailyRewardOpenDate();
  // A first opening stores the current moment, and today is not before today, so a later check
  // still finds the spin free. This path returns without touching the label; the caller has to set
  // it, as Start does.
  if (!stored) {
    WriteDailyRewardOpenDate(Now());
    _isRewardClaim = false;
    return;
  }
  _isRewardClaim = IsDailySpinUsedUp(Now(), *stored);
  Set_Claim_Text();
}

void DailyRewardScreenController::Set_Claim_Text() {
  // Cancelling first keeps repeated calls from stacking countdowns; Start, for one, gets here
  // twice when a date is stored.
  CancelInvoke(kCountdownCall);
  if (_isRewardClaim) {
    InvokeRepeating(kCountdownCall, 0.0f, 1.0f, [this] { Set_Remaining_Time(); });
    GamePlayManager::EnableDisableObj(watchVideoButtonObj, true);
    return;
  }
  GamePlayManager::EnableDisableObj(watchVideoButtonObj, false);
  Set_Text(kTapToSpin);
}

void DailyRewardScreenController::Set_Remaining_Time() {
  const double left = tomorrow.SecondsSince(Now());
  if (left > 0.0) {
    Set_Text(CountdownText(left));
    return;
  }
  CancelInvoke(kCountdownCall);
  Check_Claim();
  Set_Claim_Text();
}

void DailyRewardScreenController::Set_Text(const std::string& text) {
  if (ui::Text* label = claimText.get()) label->SetText(text);
}

void DailyRewardScreenController::EnableGlowObj(bool isEnable) {
  GamePlayManager::EnableDisableObj(glowObj, isEnable);
}

void DailyRewardScreenController::Set_Wheel() {
  ui::RectTransform* rect = _currentWheelRect.get();
  if (rect == nullptr) return;
  const render::Rect r = rect->rect();
  // The shorter side decides, so the wheel fits both ways: a 493 by 700 rect gives 493 / 986 =
  // 0.5.
  const float scale = std::min(r.width, r.height) / WheelDesignSize;
  rect->transform().SetLocalScale(Vec3(scale));
}

// ---- Spins ----

void DailyRewardScreenController::Claim_Button() {
  WheelManager* wheel = _currentWheelManager.get();
  if (_isRewardClaim || wheel == nullptr || wheel->is_Wheel_Spinning) return;
  const data::GeneralDataManager* data = data::GeneralDataManager::Instance();
  // A missing data store counts as normal play. In test mode the new countdown target and the
  // click sound are both skipped.
  if (data == nullptr || !data->testMode) {
    tomorrow = Now().AddSeconds(24.0 * 3600.0);
    if (audio::SoundManager* sound = audio::SoundManager::Inst()) sound->Play("Click");
  }
  wheel->SpinTheWheel();
}

void DailyRewardScreenController::WatchVideoButton() {
  if (IsSpinning()) return;
  if (AdsManager* ads = AdsManager::Inst()) ads->RequestAndLoadRewardedAd("DailyRewardWatchVideo");
}

void DailyRewardScreenController::GiveReward() {
  // The wheel is spun directly instead of through Claim_Button, so the countdown target stays as
  // it was.
  _isRewardClaim = false;
  if (WheelManager* wheel = _currentWheelManager.get()) wheel->SpinTheWheel();
  if (GameObject* button = watchVideoButtonObj.get()) {
    if (auto* attention = button->GetComponent<Animator>()) attention->SetEnabled(false);
  }
}

void DailyRewardScreenController::Enable_DoubleReward_Button(int /*rewardAmount*/) {
  // A prize given on 24 December at 19:05 stores 25 December 19:05, so Check_Claim finds the spin
  // used up and starts the countdown.
  WriteDailyRewardOpenDate(Now().AddDays(1));
  Check_Claim();
}

void DailyRewardScreenController::Back_Button_Click() {
  if (IsSpinning()) return;
  if (GameManager* gm = GameManager::Instance()) gm->Hide_Popup();
}

}  // namespace lb
