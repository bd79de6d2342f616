// LevelCompletePracticePopUp: the popup that ends a practice game (LevelCompleteSinglePlayer). It
// copies the practice sheet, shows the player's avatar and a reward of 25, 30, 35 or 40, pays it by
// coin into the cash counter, and pays it again for every rewarded video watched to the end. Home
// leaves through an interstitial ("LevelCompleteSinglePlayer"); there is no Next.
//
// Rules: when created (its first frame) it preloads an interstitial, shows the avatar, draws the
// reward (25 + 5 k, k from 0 to 3), copies the sheet and traces the result. StartMoneyAnimation
// (called once by the template after the popup has appeared) flies a coin from the reward label,
// GiveReward (a "LevelCompletePractice" video that paid) one from the watch-video button; each
// adds the reward to the balance as it lands. The label does not change and the video stays on
// offer.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scoring/score_sheet_labels.h"

namespace lb {

class LevelCompletePracticePopUp : public Component {
 public:
  static constexpr int BaseReward = 25;
  static constexpr int RewardStep = 5;
  static constexpr int RewardSteps = 4;  // 25, 30, 35, 40

  TextLabels firstPlayerScoresText;
  TextLabels firstPlayerRoundScoresText;
  TextLabel grandTotal;
  Ref<ui::Text> rewardText;
  Ref<ui::Image> firstPlayerProfile;
  ObjectRef watchVideoAd;

  void HomeButton();
  void WatchVideoButton();
  void StartMoneyAnimation();
  void GiveReward();

  int reward() const { return _reward; }

 protected:
  void Start() override;

 private:
  void Pay(const Vec3& from) const;

  int _reward = BaseReward;
};

}  // namespace lb
