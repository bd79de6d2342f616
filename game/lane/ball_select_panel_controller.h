// BallSelectPanelController: the ball-select panel. Before every roll it offers three balls of the
// player's chosen design (light, middle, heavy: variants 3d, 3d+1, 3d+2 in slots 0, 1, 2), hides
// the ones already thrown in the frame, and spawns the pick; on the computer's turns it picks by
// itself.
//
// Rules:
// - The records are filled each time the component is enabled: slot k offers variant
//   3 * CurrentBall + k (a stored design with no pictures reads as design 0), and ball button k
//   shows that variant's picture (on its child "Picture", or on the button itself without one).
// - SetBallOnComplete shows button i exactly when i is not in GamePlayController::UsedBall.
// - A player's pick (OnBallClick) is ignored during the computer's turn or while _canClick is
//   false; it clears _canClick, which only EnableBallSelectButton sets again (the scene calls it
//   when the panel's closing animation ends).
// - A pick closes the panel, blocks aiming until the new ball is ready, destroys the ball on the
//   lane and spawns the picked one (mass 3.5, 5, 7 by slot).
// - The computer's pick waits 1 to 3 s, then takes a random slot not in UsedBall (any slot if all
//   three were listed, which the throw's two-ball rule never lets happen). A new automatic pick
//   replaces one still waiting.
// - The panel opens on the trigger "SelectStart" and closes on "SelectFinish" of
//   selectBallAnimator.
#pragma once

#include <array>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/lane/singleton_component.h"

namespace lb {

class BallSelectPanelController : public SingletonComponent<BallSelectPanelController> {
 public:
  struct BallClass {
    int Index = 0;       // the slot on the panel, 0, 1, 2
    int BallNumber = 0;  // the variant shown and spawned
  };

  static constexpr int kSlots = 3;
  // The ball's mass for a slot: 3.5, 5, and 7 for any other.
  static float MassForSlot(int slot);

  std::vector<ObjectRef> ballsImage;    // the three ball buttons, each with an image
  std::vector<ui::Sprite> ballSprites;  // one picture per variant, by variant number
  ObjectRef ballSelectButton;           // reopens the panel once a ball is on the lane
  Ref<Animator> selectBallAnimator;     // the panel's animator

  void SetBallOnComplete();
  void OnBallClick(int number);
  void OnBallSelectButtonClick();
  void SelectBallAuto();
  void EnableBallSelectButton();
  void DisableBallSelectButton();

  // The panel's animation, as the turn flow drives it.
  void OpenPanel();
  void ClosePanel();

  const std::array<BallClass, kSlots>& ballClasses() const { return _ballClasses; }
  bool canClick() const { return _canClick; }
  bool isAutoPickWaiting() const;

 protected:
  void OnEnable() override;

 private:
  static ui::Image* PictureOf(const ObjectRef& button);
  void OnBallSelect(int number);
  Routine AutoPick();

  std::array<BallClass, kSlots> _ballClasses{{{0, 0}, {1, 1}, {2, 2}}};
  bool _canClick = true;
  RoutineHandle _autoPick{};
};

}  // namespace lb
