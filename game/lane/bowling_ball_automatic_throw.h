// Bowling_BallAutomaticThrow: the computer opponent's throw, a short randomised imitation of a
// person's: a pause, a slide to a random line, a turn towards a pin, one or two swings, and the
// release through the same throw as the player's, with a random spin.
//
// On the ball template, so every ball carries one; Instance() is the thrower of the newest ball.
// The first two steps are a routine on this component; the turn and the swings are tween
// sequences bound to the ball, so they die with it and never act on a destroyed ball.
#pragma once

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/time/routine.h"

namespace lb {

class Bowling_BallAutomaticThrow : public Component {
 public:
  static Bowling_BallAutomaticThrow* Instance();

  void ThrowBallAutomatic();
  void StopTurn() { StopAllRoutines(); }

 protected:
  void Awake() override;

 private:
  Routine ThrowRoutine();
  void SwingAndRelease();

  RoutineHandle _cor;
};

}  // namespace lb
