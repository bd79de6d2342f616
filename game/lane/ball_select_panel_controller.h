// BallSelectPanelController: the ball-select panel. Before every roll it offers three balls of the
// player's chosen design (light, middle, heavy: variants 3d, 3d+1, 3d+2), hides the ones already
// thrown in the frame, and spawns the pick; on the computer's turns it picks by itself.
//
// This first version holds the ball-select button's state; the panel itself comes with ball choice.
#pragma once

#include "game/lane/singleton_component.h"

namespace lb {

class BallSelectPanelController : public SingletonComponent<BallSelectPanelController> {
 public:
  ObjectRef ballSelectButton;
  void DisableBallSelectButton();
  void EnableBallSelectButton();

 private:
  bool _canClick = true;
};

}  // namespace lb
