// ScoreBoardController: the score board that slides in after each roll, flies the new roll mark
// and bonus numbers into their boxes, writes the changed totals and slides out again.
#pragma once

#include <functional>

#include "game/lane/singleton_component.h"

namespace lb {

class ScoreBoardController : public SingletonComponent<ScoreBoardController> {
 public:
  void HideAnimation(std::function<void()> onComplete, float delay);
  void ShowAnimation(std::function<void()> onComplete);
  void AddScoreAnim();

 private:
  bool _isShow = false;
  bool _isAnim = false;
};

}  // namespace lb
