// CountPinsController: the pin counter on the far-end trigger volume. When the ball leaves the
// volume it starts the end of the roll: wait 2 s and for the pins to settle, re-stand the standing
// pins on their spots, count the fallen ones and hand the count to the score keeper, then start the
// turn flow's between-rolls routine. A roll is counted once: a second exit, or the ball's sideways
// exit, during a count starts nothing.
//
// The settling waits are bounded: if a standing pin keeps turning at 0.1 rad/s or more for 8 s
// after the first 2 s (a pin wobbling in place for ever would otherwise hang the game), the count
// goes ahead with what it sees.
#pragma once

#include "engine/time/routine.h"
#include "game/lane/singleton_component.h"

namespace lb {

class CountPinsController : public SingletonComponent<CountPinsController> {
 public:
  static constexpr float kWaitBeforeSettle = 2.0f;
  static constexpr float kSettledAngularSpeed = 0.1f;
  static constexpr float kMaxSettleWait = 8.0f;

  // The end-of-roll routine; started on this component by the trigger and by the ball's sideways
  // exit.
  Routine RoundCompleted();
  // Starts RoundCompleted once per roll; `by` is "far_end" or "side" (traced). False when a count
  // is already running.
  bool BeginCount(const char* by);
  void SetScore(bool isTimeOut);
  bool ballIsOut() const { return _ballIsOut; }

  void OnTriggerExit(GameObject& other) override;

 protected:
  void Start() override;

 private:
  bool AllPinsSettled() const;

  bool _ballIsOut = false;
};

}  // namespace lb
