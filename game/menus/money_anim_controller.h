// MoneyAnimController: a coin that flies from where a reward is shown into the cash counter and
// pays the reward as it lands.
//
// Rules: MoneyAnimation places the coin at position1, waits 0.55 s, moves it to position2 in 0.5 s
// with the tweening library's default easing, runs onStart as the move starts, and when it lands
// plays "CoinSpend", runs onComplete and destroys the coin: a coin lands 1.05 s after it was made.
// A coin destroyed before it lands (GameManager::Show_Home_Screen removes coins in flight) runs
// neither action again and pays nothing.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/object/component.h"

namespace lb {

class MoneyAnimController : public Component {
 public:
  static constexpr float WaitSeconds = 0.55f;
  static constexpr float MoveSeconds = 0.5f;

  void MoneyAnimation(const Vec3& position1, const Vec3& position2,
                      std::function<void()> onStart = {}, std::function<void()> onComplete = {});
};

}  // namespace lb
