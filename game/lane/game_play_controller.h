// GamePlayController: conducts the game on the lane from one roll to the next: the player panels,
// whose turn it is, the 25-second turn timer of a match with its ticking and time-out, the
// between-rolls routine with its waits and racks, the first-game tutorial, the list of balls
// thrown in the frame, and the hooks with which the match manager pauses and resumes a match.
//
// Rules:
// - When it is switched on it hides the home screen's native ad and asks for the bottom banner.
// - A turn starts when the camera rig finishes a reset move (or its opening flight), which calls
//   StartSelectBall, SetMiniPlayerData(false), RestartTimeSliderAnimation and PlayTurnAnimation.
//   It ends when the pin counter starts ResetsGame, or when the countdown runs out (TimeOut).
// - Practice has no timer. In a match the countdown covers choosing and aiming; only the throw
//   (StopTimeSliderAnimation) or the time-out stops it. IsTimeOut blocks ball input until
//   ResetForNextRound.
// - RemainTimeOnPause, when positive, is used by exactly one timer start and then goes back to -1.
// - Every interface reference may be missing (tests, a scene without a HUD): the logic still runs.
// - ClearAllForPause is the only operation that stops this component's routines and delayed calls.
#pragma once

#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_handle.h"
#include "game/lane/singleton_component.h"

namespace lb {

class Animator;
class PinIndicateController;
namespace ui {
class Text;
class Image;
class Slider;
class CanvasGroup;
}  // namespace ui

class GamePlayController : public SingletonComponent<GamePlayController> {
 public:
  static constexpr float TotalTime = 25.0f;
  // Below this many seconds left the countdown ticks ("Time", looping).
  static constexpr float TickingBelow = 10.0f;

  Ref<ui::Text> turn1Txt;
  Ref<ui::Text> turn2Txt;
  Ref<ui::Image> singleScoreBoardPlayerImage;
  Ref<ui::Image> fullScoreBoardFirstPlayerImage;
  Ref<ui::Image> fullScoreBoardSecondPlayerImage;
  Ref<Animator> selectBallAnimator;  // triggers "SelectStart", "SelectFinish"
  Ref<Animator> playerTurnAnimator;  // triggers "PlayerTurn", "OpponentTurn"; tags "PlayerAnim",
                                     // "OpponentAnim"; its object carries the banner's image
  ObjectRef timeOutPanel;
  ObjectRef settingBtn;
  ObjectRef ballSelectButton;
  ObjectRef pauseLoading;
  ObjectRef opponentTurnImg;
  Ref<ui::CanvasGroup> opponentTurnImgGrp;
  std::vector<ObjectRef> tutorialObjs;  // at least four; the fourth has a CanvasGroup
  Ref<ui::Text> playerNameTxt;
  Ref<ui::Text> opponentName;
  Ref<ui::Text> playerTime;
  Ref<ui::Text> opponentTime;
  Ref<ui::Image> playerProfile;
  Ref<ui::Image> opponentProfile;
  Ref<PinIndicateController> playerPin;
  Ref<PinIndicateController> opponentPin;
  Ref<ui::CanvasGroup> playerGrp;
  Ref<ui::CanvasGroup> opponentGrp;
  Ref<ui::Slider> playerSlider;
  Ref<ui::Slider> opponentSlider;

  float RemainTimeOnPause = -1.0f;
  bool IsTimeOut = false;
  int TutorialIndex = -1;
  std::vector<int> UsedBall;

  // Ball-select panel.
  void StartSelectBall();
  void HideSelectBall();
  void SetBtn(bool isOn);
  // The tutorial ball: variant 0, slot 0, mass 5, without the panel.
  static void GenerateBallForTutorial();

  // Player panels, timer, banner.
  void SetMiniPlayerData(bool isStart);
  void RestartTimeSliderAnimation();
  void StopTimeSliderAnimation();
  void PlayTurnAnimation();
  void PlayerTurnButtonClick();
  void GamePlaySettingClick();

  // The pin diagram in use: the opponent's while player 2 of a match is to throw, else the
  // player's.
  static PinIndicateController* GetCurrentPin();

  // Between rolls (routines on this component) and the hand-over to the camera.
  Routine ResetsGame(bool isAuto);
  Routine TimeOut();
  void ResetForNextRound();

  void StartTutorial();

  // Match manager hooks.
  void ClearAllForPause();
  float GetRemainTime() const;

  // The keeper of the current game type (practice: ScoreSfManager, otherwise ScoreMfManager).
  static int GetRoundNumber();
  static bool IsSpareShot();
  // The keeper's word for the roll just counted ("None" without a keeper).
  static std::string RollWord();
  static bool GameComplete();
  static bool PlayerGameComplete();
  // The grand-total label of the player who just finished (null when the sheet has none).
  static ui::Text* GetTotalScoreText();
  // Full rack: fallen pins come back, every pin is reset, the diagram shows all standing.
  static void ResetPin();
  // The rack for the next ball of a frame: fallen pins leave the lane, standing ones are reset.
  static void ClearFallenPins();
  // The game's totals from the keepers: practice one, a match two (player 1 first).
  static std::vector<int> FinalTotals();

  // "00:00": four digit places with a colon after the second, the value rounded to the nearest
  // whole second (halves up): 25 -> "00:25", 7.4 -> "00:07".
  static std::string TimeText(float seconds);

  // For tests and tools: the countdown is running; the ticking sound is on.
  bool TimerRunning() const { return _timeSliderTween.IsActive(); }
  bool TickingOn() const { return _isSoundPlay; }
  float TimeLeft() const { return _timeLeft; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  ui::Slider* CurrentSlider() const;
  ui::Text* CurrentTimeText() const;
  void ShowOnlyTutorialPanel(int index);
  // The ball-select panel's animator: this component's, else the panel's own.
  Animator* PanelAnimator() const;
  void RevealGrandTotal();
  void OnTutorialFadeDone();
  // Until the ball-select panel is in the scene, a ball arrives without it: the first slot not
  // yet thrown in the frame (the computer: a random one after 1 to 3 s).
  void PickBallWithoutPanel();

  bool _isSoundPlay = false;
  float _timeLeft = 0.0f;
  TweenHandle _timeSliderTween;
  TweenHandle _timeTxtTween;
  TweenHandle _alertTween;
};

}  // namespace lb
