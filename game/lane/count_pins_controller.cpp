/*
 * Turns the end of a roll into a score: BeginCount raises _ballIsOut and starts RoundCompleted,
 * which waits for the pins, calls SetScore and then starts the flow's ResetsGame. SetScore lowers
 * the flag again, which opens the counter for the next roll. A time-out calls SetScore directly
 * and skips the waiting.
 */
#include "game/lane/count_pins_controller.h"

#include "engine/core/trace.h"
#include "engine/object/game_object.h"
#include "engine/time/clock.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_mf_manager.h"
#include "game/scoring/score_sf_manager.h"

namespace lb {

void CountPinsController::Start() {
  _ballIsOut = false;
}

void CountPinsController::OnTriggerExit(GameObject& other) {
  if (!other.CompareTag("Ball") || _ballIsOut) return;
  BeginCount("far_end");
}

bool CountPinsController::BeginCount(const char* by) {
  if (_ballIsOut) return false;
  _ballIsOut = true;
  Trace::Emit("roll_end", Json{{"by", by}});
  StartRoutine(RoundCompleted());
  return true;
}

bool CountPinsController::AllPinsSettled() const {
  const SceneObjectController* scene = SceneObjectController::Inst();
  if (scene == nullptr) return true;
  for (const Ref<Pins>& ref : scene->pins) {
    const Pins* p = ref.get();
    // Fallen pins are left out, so one still rolling about does not delay the count.
    if (p == nullptr || p->PinHasFallen) continue;
    if (p->GetAngularVelocity() >= kSettledAngularSpeed) return false;
  }
  return true;
}

Routine CountPinsController::RoundCompleted() {
  // Guards the sideways exit's start too: one count per roll.
  _ballIsOut = true;
  co_await WaitForSeconds{kWaitBeforeSettle};
  // Settling is bounded so that a pin wobbling in place cannot hold the game for ever.
  const double give_up_at = Clock::Current().gameTime() + kMaxSettleWait;
  co_await WaitUntil{
      [this, give_up_at] { return AllPinsSettled() || Clock::Current().gameTime() >= give_up_at; }};
  co_await NextPhysicsStep{};
  co_await NextPhysicsStep{};
  // Checks again in case a pin began to move during the two physics steps. Both waits share
  // give_up_at, so this one adds no fresh 8 seconds.
  co_await WaitUntil{
      [this, give_up_at] { return AllPinsSettled() || Clock::Current().gameTime() >= give_up_at; }};
  co_await NextPhysicsStep{};
  if (SceneObjectController* scene = SceneObjectController::Inst()) {
    for (const Ref<Pins>& ref : scene->pins) {
      Pins* p = ref.get();
      if (p != nullptr && !p->PinHasFallen) p->Pins_Reset();
    }
  }
  co_await NextPhysicsStep{};
  SetScore(false);
  // Runs on the flow's own component, so ClearAllForPause, which stops that component's routines,
  // stops it too.
  if (GamePlayController* flow = GamePlayController::Inst())
    flow->StartRoutine(flow->ResetsGame(false));
}

void CountPinsController::SetScore(bool isTimeOut) {
  _ballIsOut = false;
  int score = 0;
  Json standing = Json::array();
  if (const SceneObjectController* scene = SceneObjectController::Inst()) {
    for (const Ref<Pins>& ref : scene->pins) {
      const Pins* p = ref.get();
      // Pins that ClearFallenPins switched off are skipped: after 7 fall on one roll and 2 on the
      // next, the second count is 2, not 9.
      if (p == nullptr || !p->gameObject().activeInHierarchy()) continue;
      if (p->PinHasFallen) {
        ++score;
      } else {
        standing.push_back(p->index);
      }
    }
  }
  // A time-out scores 0 even if pins are down, while the trace still lists those standing.
  if (isTimeOut) score = 0;
  Trace::Emit("roll", Json{{"pins", score}, {"standing", standing}, {"timeout", isTimeOut}});
  if (CurrentGameType() == GamePlayType::SinglePlayerOffline) {
    if (ScoreSfManager* keeper = ScoreSfManager::Inst()) keeper->OnRoundComplete(score);
  } else {
    if (ScoreMfManager* keeper = ScoreMfManager::Inst()) keeper->OnRoundComplete(score, false);
  }
}

}  // namespace lb
