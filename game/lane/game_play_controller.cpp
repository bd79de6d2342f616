/*
 * Runs a game in the lane scene from turn to turn: player panels, turn clock, turn banner, ball
 * choice, pin resets and tutorial steps. A roll ends either in the pin counter or in TimeOut, and
 * both lead to ResetsGame, which shows the result, then ends the game or prepares pins, ball and
 * camera for the next throw. Practice and match keep their scores in different keepers, so the
 * query methods pick the keeper by game type and return a neutral value when it is absent.
 * IsTimeOut, RemainTimeOnPause and the two clock tween handles carry state between these steps.
 */
#include "game/lane/game_play_controller.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/data/general_data_manager.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_select_panel_controller.h"
#include "game/lane/ball_spawner.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/count_pins_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/lane_rules.h"
#include "game/lane/pin_indicate_controller.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"
#include "game/match/game_manager.h"
#include "game/scoring/bowling_term_animation_controller.h"
#include "game/scoring/score_board_controller.h"
#include "game/scoring/score_mf_manager.h"
#include "game/scoring/score_panel_mf_controller.h"
#include "game/scoring/score_panel_sf_controller.h"
#include "game/scoring/score_sf_manager.h"

namespace lb {
namespace {

// A match started without the matching popup (straight into the lane scene) meets a random
// opponent from the catalogues, as matching would pick one. The catalogues are loaded by then: the
// player data store loads them when it is created, before any component starts.
void DrawOpponentIfNone(GameManager& gm) {
  // An empty name marks "no opponent yet"; a name that is already set is kept together with its
  // avatar.
  if (!gm.OpponentName.empty()) return;
  const std::vector<std::string>& names = data::GeneralDataManager::UserName();
  const size_t avatars = data::GeneralDataManager::ProfileSprite().size();
  gm.OpponentName =
      names.empty()
          ? std::string("Player")
          : names[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(names.size())))];
  // With no avatars the index is 0, which SetAvatar then ignores through its bounds check.
  gm.OpponentProfileIndex = avatars == 0 ? 0 : Random::Global().Range(0, static_cast<int>(avatars));
}

bool IsPractice() {
  return CurrentGameType() == GamePlayType::SinglePlayerOffline;
}

// Without a match keeper this answers 1, so the slider, label and diagram lookups fall back to the
// player's own.
int CurrentPlayerNumber() {
  const ScoreMfManager* match = ScoreMfManager::Inst();
  return match != nullptr ? match->CurrentPlayerNumber : 1;
}

void PlaySound(std::string_view id, bool loop = false) {
  if (audio::SoundManager* sound = audio::SoundManager::Inst()) sound->Play(id, loop, 0.0f);
}

void StopSound(std::string_view id) {
  if (audio::SoundManager* sound = audio::SoundManager::Inst()) sound->Stop(id);
}

void SetText(const Ref<ui::Text>& label, std::string text) {
  if (ui::Text* t = label.get()) t->SetText(std::move(text));
}

void SetAvatar(const Ref<ui::Image>& image, int index) {
  ui::Image* target = image.get();
  const std::vector<ui::Sprite>& avatars = data::GeneralDataManager::ProfileSprite();
  // An index outside the catalogue leaves the image with the picture it already has.
  if (target == nullptr || index < 0 || static_cast<size_t>(index) >= avatars.size()) return;
  target->SetSprite(avatars[static_cast<size_t>(index)]);
}

bool DiagramShown(const Ref<PinIndicateController>& diagram) {
  const PinIndicateController* d = diagram.get();
  return d != nullptr && d->gameObject().activeSelf();
}

// Shows a diagram and slides it in (shown true), or slides it aside and hides it.
void ShowDiagram(const Ref<PinIndicateController>& diagram, bool isPlayer, bool shown) {
  PinIndicateController* d = diagram.get();
  if (d == nullptr) return;
  // The object has to be active before it slides in. DiagramShown reads this same active state to
  // tell whether a panel is already up.
  if (shown) d->gameObject().SetActive(true);
  d->MoveThis(isPlayer, !shown);
}

// Fades a player panel, then (optionally) runs `then`.
void FadeGroup(const Ref<ui::CanvasGroup>& group, float alpha, float delay,
               std::function<void()> then = nullptr) {
  ui::CanvasGroup* g = group.get();
  // A missing panel skips the fade but still runs the follow-up, so the pin diagram appears all
  // the same.
  if (g == nullptr) {
    if (then) then();
    return;
  }
  TweenHandle t = ui::TweenAlpha(*g, alpha, 0.25f).SetEase(Ease::kLinear).SetDelay(delay);
  if (then) t.OnComplete(std::move(then));
}

}  // namespace

// Rounds to the nearest whole second and splits four digits into two pairs: 9.6 becomes 10, then
// "0010", then "00:10". The digits are a plain count of seconds, so 75 gives "00:75". Negative
// input counts as 0.
std::string GamePlayController::TimeText(float seconds) {
  const long whole = static_cast<long>(std::floor(std::max(0.0f, seconds) + 0.5f));
  char digits[16];
  // The modulo keeps the number to four digits, which the split after the second digit relies on.
  std::snprintf(digits, sizeof digits, "%04ld", whole % 10000);
  return std::string(digits, 2) + ":" + std::string(digits + 2, 2);
}

// ---- Scene start ----

void GamePlayController::OnEnable() {
  if (AdsManager* ads = AdsManager::Inst()) {
    ads->DisableNativeAd();
    ads->RequestBannerAd();
  }
}

void GamePlayController::Start() {
  if (auto* sheet = gameObject().GetComponent<ScorePanelSfController>())
    sheet->SetEnabled(IsPractice());
  if (auto* sheet = gameObject().GetComponent<ScorePanelMfController>())
    sheet->SetEnabled(CurrentGameType() == GamePlayType::MultiPlayerCPU);
  GameManager* gm = GameManager::Instance();
  const int player_avatar = data::GeneralDataManager::PlayerSpriteIndex();
  SetAvatar(playerProfile, player_avatar);
  SetAvatar(singleScoreBoardPlayerImage, player_avatar);
  SetAvatar(fullScoreBoardFirstPlayerImage, player_avatar);
  if (gm != nullptr) {
    // Must come before the name and avatar are put on screen below, since it may fill in both.
    if (CurrentGameType() == GamePlayType::MultiPlayerCPU) DrawOpponentIfNone(*gm);
    SetAvatar(opponentProfile, gm->OpponentProfileIndex);
    SetAvatar(fullScoreBoardSecondPlayerImage, gm->OpponentProfileIndex);
    SetText(opponentName, gm->OpponentName);
    // FinalTotals is static, so the reader handed over here does not hold a pointer to this
    // component.
    gm->SetTotalsReader(&GamePlayController::FinalTotals);
  }
  SetText(playerNameTxt, "You");
  SetMiniPlayerData(true);
  SetText(turn1Txt, "Your Turn");
  SetText(turn2Txt, "Opponent's Turn");
}

// ---- Ball-select panel ----

Animator* GamePlayController::PanelAnimator() const {
  // The animator set on this component wins; the panel's own is the fallback.
  if (Animator* mine = selectBallAnimator.get()) return mine;
  const BallSelectPanelController* panel = BallSelectPanelController::Inst();
  return panel != nullptr ? panel->selectBallAnimator.get() : nullptr;
}

void GamePlayController::StartSelectBall() {
  BallSelectPanelController* panel = BallSelectPanelController::Inst();
  if (panel != nullptr) panel->SetBallOnComplete();
  // With an animator the panel handles the choice from here on, and PickBallWithoutPanel is not
  // used.
  if (Animator* animator = PanelAnimator()) {
    animator->SetTrigger("SelectStart");
    return;
  }
  // No panel on screen: the person's ball comes without it; the computer's pick is the panel's
  // own (SelectBallAuto) when the panel component is there.
  if (!GamePlayManager::IsBallThrowAutomatic || panel == nullptr) PickBallWithoutPanel();
}

void GamePlayController::HideSelectBall() {
  if (Animator* animator = PanelAnimator()) animator->SetTrigger("SelectFinish");
}

void GamePlayController::SetBtn(bool isOn) {
  GamePlayManager::EnableDisableObj(ballSelectButton, isOn);
}

void GamePlayController::GenerateBallForTutorial() {
  if (BallSpawner* spawner = BallSpawner::Inst()) spawner->SpawnItem({0, 0, 5.0f});
}

// Picks a slot not listed in UsedBall, replaces the ball on the lane and spawns the new one. For
// the computer this happens after a random delay of 1 to 3 seconds; for the person it happens at
// once.
void GamePlayController::PickBallWithoutPanel() {
  auto spawn = [](int slot) {
    // The follow state leaves Idle here, and CameraRotate turns the ball only in Idle, so the new
    // ball cannot be turned until that state is set back.
    if (auto* cam = Bowling_CameraController::Inst())
      cam->CameraFollowType = CameraFollowType::ResettingToIdle;
    if (BallController* old = BallController::Inst()) World::Current().Destroy(&old->gameObject());
    const int design = data::GeneralDataManager::CurrentBall();
    // Each design owns three consecutive items, one per slot: design 2 with slot 1 gives item 7.
    // The mass depends on the slot alone.
    if (BallSpawner* spawner = BallSpawner::Inst())
      spawner->SpawnItem({3 * design + slot, slot, lane_rules::BallMass(slot)});
  };
  // A random pick redraws until it meets an unused slot. Otherwise the lowest unused slot is
  // taken: with UsedBall holding 0 the result is 1, and with all three used it is 0.
  auto free_slot = [this](bool random) {
    for (;;) {
      const int slot = random ? Random::Global().Range(0, 3) : 0;
      bool used = false;
      for (int u : UsedBall) used = used || u == slot;
      if (!used) return slot;
      if (!random) {
        for (int s = 1; s < 3; ++s) {
          bool taken = false;
          for (int u : UsedBall) taken = taken || u == s;
          if (!taken) return s;
        }
        return 0;
      }
    }
  };
  if (GamePlayManager::IsBallThrowAutomatic) {
    // Goes through Invoke so that CancelInvoke in ClearAllForPause can drop a pick that is still
    // waiting.
    Invoke("PickBallWithoutPanel", Random::Global().Range(1.0f, 3.0f),
           [spawn, free_slot] { spawn(free_slot(true)); });
  } else {
    spawn(free_slot(false));
  }
}

// Switches the label on and scales it to full size with a bounce; does nothing when the score
// sheet or its label is missing.
void GamePlayController::RevealGrandTotal() {
  ui::Text* label = GetTotalScoreText();
  if (label == nullptr) return;
  label->gameObject().SetActive(true);
  TweenLocalScale(label->gameObject(), Vec3(1.0f), 0.6f).SetEase(Ease::kOutBounce);
}

ui::Text* GamePlayController::GetTotalScoreText() {
  if (IsPractice()) {
    const ScorePanelSfController* sheet = ScorePanelSfController::Inst();
    return sheet != nullptr ? sheet->grandTotalSinglePlayer.get() : nullptr;
  }
  const ScorePanelMfController* sheet = ScorePanelMfController::Inst();
  if (sheet == nullptr) return nullptr;
  const ScoreMfManager* match = ScoreMfManager::Inst();
  // Player 1's label is used only when player 1 was the last to finish; any other value, or no
  // match keeper, selects the opponent's.
  if (match != nullptr && match->LastPlayerToCompleteGame == 1)
    return sheet->grandTotalMultiFirstPlayer.get();
  return sheet->grandTotalMultiOpponentPlayer.get();
}

// ---- Player panels ----

void GamePlayController::SetMiniPlayerData(bool isStart) {
  const bool practice = IsPractice();
  if (ui::CanvasGroup* g = opponentGrp.get()) g->gameObject().SetActive(!practice);
  if (practice) {
    SetText(playerTime, "Practice");
    // The callback holds its own copy of the reference, so it does not need this component when
    // the fade ends.
    Ref<PinIndicateController> diagram = playerPin;
    FadeGroup(playerGrp, 1.0f, 0.0f, [diagram] { ShowDiagram(diagram, true, true); });
    return;
  }
  // At the start of a match only the opponent panel's visibility is set; the highlighting waits
  // for a call with isStart false.
  if (isStart) return;
  if (CurrentPlayerNumber() != 1) {
    // A diagram that is already shown means this side is already highlighted, so a second roll by
    // the same player does not replay the fade and slide.
    if (!DiagramShown(opponentPin)) {
      Ref<PinIndicateController> diagram = opponentPin;
      FadeGroup(opponentGrp, 1.0f, 0.0f, [diagram] { ShowDiagram(diagram, false, true); });
    }
    if (DiagramShown(playerPin)) {
      ShowDiagram(playerPin, true, false);
      // The side that is not throwing dims to half opacity after half a second, once its diagram
      // has been told to slide away.
      FadeGroup(playerGrp, 0.5f, 0.5f);
    }
  } else {
    if (DiagramShown(opponentPin)) {
      ShowDiagram(opponentPin, false, false);
      FadeGroup(opponentGrp, 0.5f, 0.5f);
    }
    if (!DiagramShown(playerPin)) {
      Ref<PinIndicateController> diagram = playerPin;
      FadeGroup(playerGrp, 1.0f, 0.0f, [diagram] { ShowDiagram(diagram, true, true); });
    }
  }
}

// Static, so it reaches the diagrams through the live instance and returns null when there is
// none. Practice uses the player's diagram whatever the match keeper says.
PinIndicateController* GamePlayController::GetCurrentPin() {
  GamePlayController* flow = Inst();
  if (flow == nullptr) return nullptr;
  if (!IsPractice() && CurrentPlayerNumber() != 1) return flow->opponentPin.get();
  return flow->playerPin.get();
}

// ---- Turn timer ----

ui::Slider* GamePlayController::CurrentSlider() const {
  return CurrentPlayerNumber() == 1 ? playerSlider.get() : opponentSlider.get();
}

ui::Text* GamePlayController::CurrentTimeText() const {
  return CurrentPlayerNumber() == 1 ? playerTime.get() : opponentTime.get();
}

// Starts the clock for the current player, either with the full TotalTime or with the time left
// from a pause. Two tweens run side by side: one counts down and starts TimeOut at zero, the other
// pulses the label and drives its text and the ticking sound. Practice has no clock.
void GamePlayController::RestartTimeSliderAnimation() {
  if (IsPractice()) return;
  // Ends any earlier clock first; otherwise its countdown could still reach zero and time out the
  // new turn.
  StopTimeSliderAnimation();
  ui::Slider* slider = CurrentSlider();
  ui::Text* label = CurrentTimeText();
  float duration = TotalTime;
  // A positive value means a paused turn is being resumed. It is used once and set to -1, so the
  // next turn gets the full time again.
  if (RemainTimeOnPause > 0.0f) {
    duration = RemainTimeOnPause;
    GamePlayManager::EnableDisableObj(pauseLoading, false);
    RemainTimeOnPause = -1.0f;
  }
  _timeLeft = duration;
  if (slider != nullptr) {
    // The scale stays at TotalTime even after a pause, so a turn resumed with half its time left
    // shows a half-full bar.
    slider->SetMaxValue(TotalTime);
    slider->SetValue(duration);
  }
  if (label != nullptr) label->SetText(TimeText(duration));

  Ref<ui::Slider> slider_ref(slider);
  Ref<ui::Text> label_ref(label);
  Ref<GamePlayController> self(this);
  // Runs linearly from duration to 0 in duration seconds, so the tweened value is itself the
  // number of seconds left.
  _timeSliderTween = TweenFloat(gameObject(), duration, 0.0f, duration,
                                [this, slider_ref](float v) {
                                  _timeLeft = v;
                                  if (ui::Slider* s = slider_ref.get()) s->SetValue(v);
                                })
                         .SetEase(Ease::kLinear)
                         .OnComplete([self] {
                           if (GamePlayController* flow = self.get())
                             flow->StartRoutine(flow->TimeOut());
                         });

  GameObject& pulse_target = label != nullptr ? label->gameObject() : gameObject();
  const auto on_update = [self, label_ref] {
    GamePlayController* flow = self.get();
    if (flow == nullptr) return;
    // The flag lets the looping sound start once, on the first update below TickingBelow, and not
    // again on each later one.
    if (flow->_timeLeft < TickingBelow && !flow->_isSoundPlay) {
      flow->_isSoundPlay = true;
      PlaySound("Time", true);
    }
    if (ui::Text* t = label_ref.get()) t->SetText(TimeText(flow->_timeLeft));
  };
  // Cleans up however the clock ends: the label returns to its normal size, the flag is cleared
  // and the ticking stops. TimeOut and StopTimeSliderAnimation rely on this by killing the pulse
  // tween.
  const auto on_kill = [self, label_ref] {
    if (ui::Text* t = label_ref.get()) t->gameObject().transform().SetLocalScale(Vec3(1.0f));
    if (GamePlayController* flow = self.get()) flow->_isSoundPlay = false;
    StopSound("Time");
  };
  if (label != nullptr) {
    _timeTxtTween = TweenLocalScale(pulse_target, Vec3(1.15f), 0.5f);
  } else {
    // Without a label an empty tween takes the pulse's place, so the ticking and the clean-up
    // still have callbacks to run from.
    _timeTxtTween = TweenFloat(pulse_target, 1.0f, 1.15f, 0.5f, [](float) {});
  }
  _timeTxtTween.SetEase(Ease::kLinear)
      .SetLoops(-1, LoopType::kYoyo)
      .OnUpdate(on_update)
      .OnKill(on_kill);
}

// Kills both tweens without completing them, because completing the countdown would start TimeOut.
// The kill has to come before Reset, which empties the handles.
void GamePlayController::StopTimeSliderAnimation() {
  _timeTxtTween.Kill(false);
  _timeSliderTween.Kill(false);
  _timeTxtTween.Reset();
  _timeSliderTween.Reset();
}

// The countdown writes the same number to the slider and to _timeLeft, so either can answer; the
// field serves when there is no slider.
float GamePlayController::GetRemainTime() const {
  if (const ui::Slider* s = CurrentSlider()) return s->value();
  return _timeLeft;
}

// Ends a turn whose clock ran out: scores it as 0, shows the time-out panel for 2 seconds and goes
// on to ResetsGame. The raised IsTimeOut keeps ResetsGame from announcing a roll word and stays
// set until ResetForNextRound.
Routine GamePlayController::TimeOut() {
  IsTimeOut = true;
  _timeTxtTween.Kill(false);
  _timeTxtTween.Reset();
  // This tween has just completed, so its handle is only emptied, while the endless pulse above
  // has to be killed.
  _timeSliderTween.Reset();
  Trace::Emit("timeout", Json::object());
  // A panel left open would let a ball arrive during the time-out; it closes with the turn.
  HideSelectBall();
  if (BallController* ball = BallController::Inst()) ball->OnTimeFinishedResetBall();
  GamePlayManager::EnableDisableObj(timeOutPanel, true);
  // Books the zero but does not start ResetsGame, which is why this routine does so itself at the
  // end.
  if (CountPinsController* counter = CountPinsController::Inst()) counter->SetScore(true);
  co_await WaitForSeconds{2.0f};
  GamePlayManager::EnableDisableObj(timeOutPanel, false);
  StartRoutine(ResetsGame(false));
}

// ---- Turn banner ----

void GamePlayController::PlayTurnAnimation() {
  const int player = IsPractice() ? 1 : CurrentPlayerNumber();
  Trace::Emit("turn", Json{{"player", player}});
  if (IsPractice()) {
    audio::SoundManager::Vibrate();
    return;
  }
  Animator* banner = playerTurnAnimator.get();
  const bool in_player_state =
      banner != nullptr && banner->GetCurrentStateInfo(0).IsTag("PlayerAnim");
  const bool in_opponent_state =
      banner != nullptr && banner->GetCurrentStateInfo(0).IsTag("OpponentAnim");
  ui::Image* banner_image =
      banner != nullptr ? banner->gameObject().GetComponent<ui::Image>() : nullptr;
  // When the computer throws and the banner is already in its opponent state, nothing is sent, so
  // the banner does not replay for another roll in the same turn.
  if (GamePlayManager::IsBallThrowAutomatic || in_player_state) {
    if (in_opponent_state) return;
    if (banner_image != nullptr) banner_image->SetRaycastTarget(true);
    GamePlayManager::EnableDisableObj(settingBtn, true);
    if (banner != nullptr) banner->SetTrigger("OpponentTurn");
    return;
  }
  GamePlayManager::EnableDisableObj(settingBtn, true);
  // The banner takes pointer hits after the opponent trigger and stops taking them after the
  // player's.
  if (banner_image != nullptr) banner_image->SetRaycastTarget(false);
  if (banner != nullptr) banner->SetTrigger("PlayerTurn");
  audio::SoundManager::Vibrate();
}

// Answers a tap during the computer's turn with a sound and a short overlay. Taps are ignored
// while the overlay is still fading, and the sound plays even when the overlay objects are
// missing.
void GamePlayController::PlayerTurnButtonClick() {
  if (!GamePlayManager::IsBallThrowAutomatic || _alertTween.IsPlaying()) return;
  GameObject* alert = opponentTurnImg.get();
  ui::CanvasGroup* group = opponentTurnImgGrp.get();
  PlaySound("Alert");
  if (alert == nullptr || group == nullptr) return;
  group->SetAlpha(0.0f);
  alert->SetActive(true);
  Ref<GamePlayController> self(this);
  Ref<ui::CanvasGroup> group_ref(group);
  ObjectRef alert_ref = alert->ref();
  _alertTween =
      ui::TweenAlpha(*group, 0.5f, 0.25f)
          .SetEase(Ease::kLinear)
          .OnComplete([self, group_ref, alert_ref] {
            GamePlayController* flow = self.get();
            ui::CanvasGroup* g = group_ref.get();
            if (flow == nullptr || g == nullptr) return;
            // The fade-out takes over the same handle, so the check at the top covers both halves:
            // 0.25 s up to half opacity and 0.25 s back to 0.
            flow->_alertTween =
                ui::TweenAlpha(*g, 0.0f, 0.25f).SetEase(Ease::kLinear).OnComplete([alert_ref] {
                  GamePlayManager::EnableDisableObj(alert_ref, false);
                });
          });
}

void GamePlayController::GamePlaySettingClick() {
  if (GameManager* gm = GameManager::Instance()) gm->Show_Popup(data::Popup::GamePlaySetting, true);
}

// ---- Between rolls ----

std::string GamePlayController::RollWord() {
  if (IsPractice()) {
    const ScoreSfManager* keeper = ScoreSfManager::Inst();
    return keeper != nullptr ? keeper->playerText : "None";
  }
  const ScoreMfManager* keeper = ScoreMfManager::Inst();
  return keeper != nullptr ? keeper->PlayerText : "None";
}

Routine GamePlayController::ResetsGame(bool isAuto) {
  if (!isAuto) {
    const std::string word = RollWord();
    if (word == "None" || IsTimeOut) {
      co_await WaitForSeconds{2.0f};
    } else {
      co_await WaitForSeconds{1.0f};
      if (BowlingTermAnimationController* callout = BowlingTermAnimationController::Inst())
        callout->PlayAnimation(word);
      co_await WaitForSeconds{2.2f};
    }
    if (ScoreBoardController* board = ScoreBoardController::Inst()) board->AddScoreAnim();
    co_await WaitForSeconds{1.5f};
    // In a match this asks about one player, while GameComplete below asks about the whole match,
    // so a total can be revealed with the other side still to throw.
    if (PlayerGameComplete()) {
      RevealGrandTotal();
      co_await WaitForSeconds{0.5f};
    }
  }
  if (GameComplete()) {
    co_await WaitForSeconds{1.0f};
    if (GameManager* gm = GameManager::Instance()) gm->OnGameComplete();
    co_return;
  }
  const ScoreMfManager* match = ScoreMfManager::Inst();
  const bool player_changed = !IsPractice() && match != nullptr && match->IsChangePlayer;
  // A spare shot, a change of player or an even round number brings back the full rack. Round 3
  // with neither flag set keeps the standing pins and removes only the fallen ones.
  if (IsSpareShot() || player_changed || GetRoundNumber() % 2 == 0) {
    ResetPin();
  } else {
    ClearFallenPins();
  }
  if (BallController* ball = BallController::Inst()) ball->Ball_Reset();
  ResetForNextRound();
}

void GamePlayController::ResetForNextRound() {
  // Cleared before the camera check, so the time-out mark does not carry over into the next roll
  // even without a camera.
  IsTimeOut = false;
  Bowling_CameraController* cam = Bowling_CameraController::Inst();
  if (cam == nullptr) return;
  cam->MovementType = MovementType::Idle;
  if (GamePlayManager::IsBallThrowAutomatic) {
    cam->ResetCameraForOpponentTurn();
  } else {
    cam->ResetCameraAtThrow();
  }
}

int GamePlayController::GetRoundNumber() {
  if (IsPractice()) {
    const ScoreSfManager* keeper = ScoreSfManager::Inst();
    return keeper != nullptr ? keeper->Round : 0;
  }
  const ScoreMfManager* keeper = ScoreMfManager::Inst();
  // The fallback of 0 is even, so without a keeper ResetsGame sets up a full rack.
  return keeper != nullptr ? keeper->Round : 0;
}

bool GamePlayController::IsSpareShot() {
  if (IsPractice()) {
    const ScoreSfManager* keeper = ScoreSfManager::Inst();
    return keeper != nullptr && keeper->IsSpareShot;
  }
  const ScoreMfManager* keeper = ScoreMfManager::Inst();
  return keeper != nullptr && keeper->IsSpareShot;
}

bool GamePlayController::GameComplete() {
  if (IsPractice()) {
    const ScoreSfManager* keeper = ScoreSfManager::Inst();
    return keeper != nullptr && keeper->CheckLastRoundCompleted();
  }
  const ScoreMfManager* keeper = ScoreMfManager::Inst();
  return keeper != nullptr && keeper->CheckGameComplete();
}

// In practice this is the same test as GameComplete, since there is only one player to finish.
bool GamePlayController::PlayerGameComplete() {
  if (IsPractice()) {
    const ScoreSfManager* keeper = ScoreSfManager::Inst();
    return keeper != nullptr && keeper->CheckLastRoundCompleted();
  }
  const ScoreMfManager* keeper = ScoreMfManager::Inst();
  return keeper != nullptr && keeper->IsLastRoundCompletedForPlayer;
}

// Gives one total for practice and two for a match, player 1 first. The list keeps that length
// when there is no keeper, with zeros in place of totals.
std::vector<int> GamePlayController::FinalTotals() {
  if (IsPractice()) {
    const ScoreSfManager* keeper = ScoreSfManager::Inst();
    // The emptiness check has to come before back(), which is undefined on an empty vector.
    if (keeper == nullptr || keeper->frames().empty()) return {0};
    return {keeper->frames().back().RoundTotal};
  }
  const ScoreMfManager* keeper = ScoreMfManager::Inst();
  if (keeper == nullptr) return {0, 0};
  return {keeper->TotalOf(1), keeper->TotalOf(2)};
}

void GamePlayController::ResetPin() {
  SceneObjectController* scene = SceneObjectController::Inst();
  if (scene == nullptr) return;
  // Every pin object is switched on before the second loop resets the pins. The bound is the
  // shorter of the two lists, so neither is read past its end.
  for (size_t i = 0; i < scene->pins.size() && i < scene->allPins.size(); ++i) {
    if (GameObject* o = scene->allPins[i].get()) o->SetActive(true);
  }
  for (const Ref<Pins>& ref : scene->pins) {
    if (Pins* p = ref.get()) p->Pins_Reset();
  }
  if (PinIndicateController* diagram = GetCurrentPin()) diagram->ResetPins();
}

void GamePlayController::ClearFallenPins() {
  SceneObjectController* scene = SceneObjectController::Inst();
  if (scene == nullptr) return;
  for (size_t i = 0; i < scene->pins.size() && i < scene->allPins.size(); ++i) {
    // pins and allPins are parallel lists: entry i of both must belong to the same pin, or the
    // wrong object would be switched off.
    Pins* p = scene->pins[i].get();
    if (p == nullptr) continue;
    if (p->PinHasFallen) {
      if (GameObject* o = scene->allPins[i].get()) o->SetActive(false);
    } else {
      p->Pins_Reset();
    }
  }
}

// ---- Tutorial ----

void GamePlayController::ShowOnlyTutorialPanel(int index) {
  // An index that matches no entry, such as -1, hides all the panels.
  for (size_t i = 0; i < tutorialObjs.size(); ++i)
    GamePlayManager::EnableDisableObj(tutorialObjs[i], static_cast<int>(i) == index);
}

// Each call moves the tutorial on by one step. Counting from -1, three calls show panels 0, 1 and
// 2, and the fourth shows panel 3 and fades it out to finish. Once the tutorial is recorded as
// played, calls do nothing.
void GamePlayController::StartTutorial() {
  if (data::GeneralDataManager::IsTutorialPlayed()) return;
  ++TutorialIndex;
  Trace::Emit("tutorial", Json{{"step", TutorialIndex}});
  if (TutorialIndex < 3) {
    ShowOnlyTutorialPanel(TutorialIndex);
    return;
  }
  ShowOnlyTutorialPanel(3);
  ui::CanvasGroup* fade = nullptr;
  if (tutorialObjs.size() > 3) {
    if (GameObject* closing = tutorialObjs[3].get())
      fade = closing->GetComponent<ui::CanvasGroup>();
  }
  Ref<GamePlayController> self(this);
  auto done = [self] {
    if (GamePlayController* flow = self.get()) flow->OnTutorialFadeDone();
  };
  if (fade != nullptr) {
    ui::TweenAlpha(*fade, 0.0f, 1.0f).SetEase(Ease::kLinear).SetDelay(0.5f).OnComplete(done);
  } else {
    // Without a canvas group an empty tween keeps the same timing, 0.5 s delay plus 1 s, so the
    // tutorial still finishes.
    TweenFloat(gameObject(), 1.0f, 0.0f, 1.0f, [](float) {})
        .SetEase(Ease::kLinear)
        .SetDelay(0.5f)
        .OnComplete(done);
  }
}

void GamePlayController::OnTutorialFadeDone() {
  // This stored flag is what makes later StartTutorial calls return at once.
  data::GeneralDataManager::SetIsTutorialPlayed(true);
  GamePlayManager::EnableDisableObj(ballSelectButton, true);
  GamePlayManager::EnableDisableObj(settingBtn, true);
  TutorialIndex = -1;
  Trace::Emit("tutorial", Json{{"step", -1}});
  ShowOnlyTutorialPanel(-1);
}

// ---- Pause hooks ----

void GamePlayController::ClearAllForPause() {
  // The countdown is killed but the slider keeps its last value, so GetRemainTime can still read
  // the time left. RemainTimeOnPause is not set here, and RestartTimeSliderAnimation needs it to
  // resume with that time.
  StopTimeSliderAnimation();
  StopSound("Time");
  _isSoundPlay = false;
  GamePlayManager::EnableDisableObj(pauseLoading, true);
  CancelInvoke();
  // Also drops a TimeOut or ResetsGame that is waiting between steps; neither picks up again where
  // it stopped.
  StopAllRoutines();
}

}  // namespace lb
