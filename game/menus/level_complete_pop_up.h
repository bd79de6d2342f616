// LevelCompletePopUp: the popup of a match won or tied (LevelCompleteMultiPlayer). It copies the
// score sheet, names the winner (none in a tie), pays the reward by coin into the cash counter and
// offers a video that pays it once more; Home and Next leave through an interstitial
// ("LevelCompleteMultiPlayer").
//
// Rules:
// - When created (its first frame): a tie (GameManager::IsMatchTie) makes the reward 100, puts the
//   tie picture into the title and hides the winner block; a win makes it 200 and names the player
//   with their avatar. Then the avatars, the reward label, IsMatchTie cleared, an interstitial
//   preloaded and the sheet copied; the result is traced.
// - StartMoneyAnimation is one payment: a coin from the reward label to the counter's coin icon.
//   As the coin starts moving, a video asked for (WatchVideoButton) makes the watch-video button
//   non-interactive and stops its attention animation at normal scale; the sum paid so far goes up
//   by the reward and shows in the label. As it lands, the reward reaches the balance. The
//   template calls it once after the popup has appeared; a "LevelCompleteDouble" video that pays
//   calls it again.
#pragma once

#include <string_view>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/match/game_manager.h"
#include "game/menus/match_result_pop_up.h"

namespace lb {

class LevelCompletePopUp : public MatchResultPopUp {
 public:
  // A win pays the pot (both stakes), a tie the player's stake back.
  static constexpr int WinReward = 2 * GameManager::PlayAmount;
  static constexpr int TieReward = GameManager::PlayAmount;

  Ref<ui::Image> titleImg;
  ui::Sprite tieSp;
  Ref<ui::Text> titleText;  // the heading, which names a tie
  ObjectRef playerObj;      // the winner block
  Ref<ui::Button> adBtn;    // carries its attention animation (an Animator) on its object

  void WatchVideoButton();
  void StartMoneyAnimation();

  int reward() const { return _reward; }
  int earnedReward() const { return _earnReward; }

 protected:
  void Start() override;
  std::string_view InterstitialTag() const override { return "LevelCompleteMultiPlayer"; }

 private:
  void OnPaymentStart();

  int _reward = WinReward;
  int _earnReward = 0;
  bool _isAd = false;
};

}  // namespace lb
