// GamePlayController: conducts the game on the lane from one roll to the next: the turn, the
// timer, the between-rolls routine with its racks, the first-game tutorial and the pause hooks.
//
// This first version runs the practice loop without the timer and the interface: after each
// counted roll it waits, puts the right rack on the lane (the fallen pins cleared after the first
// ball of a frame that was not a strike, a full rack otherwise), removes the ball and brings the
// next one.
#pragma once

#include <vector>

#include "engine/time/routine.h"
#include "game/lane/singleton_component.h"

namespace lb {

class PinIndicateController;

class GamePlayController : public SingletonComponent<GamePlayController> {
 public:
  static constexpr float TotalTime = 25.0f;

  float RemainTimeOnPause = -1.0f;
  bool IsTimeOut = false;
  int TutorialIndex = -1;
  std::vector<int> UsedBall;
  std::vector<ObjectRef> tutorialObjs;

  void StartSelectBall();
  void StopTimeSliderAnimation();
  void StartTutorial();
  // The work between two rolls (started on this component by the pin counter).
  Routine ResetsGame(bool isAuto);
  void ResetForNextRound();
  // Full rack: fallen pins come back, every pin is reset, the diagram shows all standing.
  static void ResetPin();
  // The rack for the second ball of a frame: fallen pins leave the lane, standing ones are reset.
  static void ClearFallenPins();

  // The pin diagram in use: the opponent's while player 2 of a match is to throw, else the
  // player's.
  static PinIndicateController* GetCurrentPin();
  Ref<PinIndicateController> playerPin;
  Ref<PinIndicateController> opponentPin;
  // Makes a ball of the given variant, slot and mass (the tutorial ball, and until ball choice
  // exists every ball).
  static void GenerateBall(int ball_number, int ball_index, float mass);

  // The number of the roll within the current frame (0 before its first ball).
  int rollsInFrame() const { return rolls_in_frame_; }

 protected:
  void Start() override;

 private:
  int rolls_in_frame_ = 0;
};

}  // namespace lb
