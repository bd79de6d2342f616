// DailyRewardScreenController: the daily wheel popup (DailySpin). One free spin per calendar day;
// once it is used the label counts down and a watch-video button offers an extra spin.
//
// Rules:
// - Created: the wheel with an item segment shows while any theme, ball or pin is still locked,
//   the wheel without it once everything is owned. Enabled, the native ad hides; disabled, it
//   shows.
// - First frame: the daily rule (game/menus/daily_spin_rules.h; a first opening ever writes the
//   key with the current moment and may spin at once), the label, and the countdown's target set to
//   the coming midnight.
// - Spin available: "TAP TO SPIN", no video button. Used up: the countdown every second towards
//   its target, the video button shown; when the target passes, the rule is asked again.
// - Claim_Button (the spin button): nothing while the spin is used up or the wheel turns; outside
//   the data store's test mode the countdown target becomes now + 24 h and "Click" plays; then the
//   wheel spins. After every prize (extra spins included) the key becomes now + 1 day and the
//   countdown starts.
// - WatchVideoButton asks for a "DailyRewardWatchVideo" video when no spin runs; GiveReward (the
//   video has paid out) spins once more and stops the button's attention animation.
// - Back_Button_Click closes the popup when no spin runs.
#pragma once

#include <string>
#include <string_view>

#include "engine/object/ref.h"
#include "engine/time/local_date_time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/player_record_keys.h"
#include "game/lane/singleton_component.h"
#include "game/match/game_manager.h"
#include "game/menus/wheel_manager.h"

namespace lb {

class DailyRewardScreenController : public SingletonComponent<DailyRewardScreenController>,
                                    public BackKeyHandler {
 public:
  // The device back key does what the back button does: nothing while a spin runs.
  void OnBackKey() override { Back_Button_Click(); }

  static constexpr float WheelDesignSize = 986.0f;  // the wheel's art, in canvas units

  Ref<ui::RectTransform> wheelRectWithTheme;
  Ref<ui::RectTransform> wheelRectWithoutTheme;
  Ref<WheelManager> wheelManagerWithTheme;
  Ref<WheelManager> wheelManagerWithoutTheme;
  Ref<ui::Text> claimText;
  ObjectRef watchVideoButtonObj;
  ObjectRef glowObj;

  LocalDateTime tomorrow;
  static constexpr std::string_view dailyRewardOpenDate_Key = data::keys::kDailyRewardOpenDate;

  void Claim_Button();
  void WatchVideoButton();
  void GiveReward();
  void Enable_DoubleReward_Button(int rewardAmount);
  void Back_Button_Click();
  void Set_Wheel();
  void Set_Text(const std::string& text);
  void EnableGlowObj(bool isEnable);
  void Check_Claim();
  void Set_Claim_Text();
  void Set_Remaining_Time();

  bool isRewardClaim() const { return _isRewardClaim; }
  WheelManager* currentWheel() const { return _currentWheelManager.get(); }
  ui::RectTransform* currentWheelRect() const { return _currentWheelRect.get(); }
  bool IsSpinning() const;

 protected:
  void OnCreated() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  Ref<ui::RectTransform> _currentWheelRect;
  Ref<WheelManager> _currentWheelManager;
  bool _isRewardClaim = false;
};

}  // namespace lb
