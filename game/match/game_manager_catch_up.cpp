// GameManager's background catch-up: a match sent to the background is frozen and, on return,
// every missed turn of 25 s is replayed as a simulated roll (see game_manager.h for the rules).
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/clock.h"
#include "game/data/general_data_manager.h"
#include "game/flow/scene_controller.h"
#include "game/lane/ball_controller.h"
#include "game/lane/ball_select_panel_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_board_controller.h"
#include "game/scoring/score_mf_manager.h"
#include "game/scoring/scoring_rules.h"

namespace lb {
namespace {

constexpr int kFullRack = 10;
// More lost turns than any match has rolls left; a longer absence changes nothing more.
constexpr double kMostTurns = 1e6;

bool ResultPopupOpen() {
  const data::GeneralDataManager* data = data::GeneralDataManager::Instance();
  if (data == nullptr) return false;
  const std::vector<data::Popup>& stack = data->currentOpenedPopupList;
  return std::find(stack.begin(), stack.end(), data::Popup::GameOver) != stack.end() ||
         std::find(stack.begin(), stack.end(), data::Popup::LevelCompleteMultiPlayer) !=
             stack.end();
}

bool MatchToCatchUp() {
  return CurrentScene() == flow::Scene::GamePlayMO && !ResultPopupOpen();
}

// The pins standing for the coming ball of a player's frame: a full rack at the start of a frame
// and again after a strike or spare of the last frame, otherwise the rack less the frame's pins.
int PinsStanding(const FrameList& frames) {
  int standing = kFullRack;
  if (frames.empty()) return standing;
  for (const int pins : frames.back().PerFrameScore) {
    standing -= pins;
    if (standing <= 0) standing = kFullRack;
  }
  return standing;
}

// Every pin back on its spot, upright and still (a pin cleared from the lane stays cleared).
void ResetAllPins() {
  SceneObjectController* scene = SceneObjectController::Inst();
  if (scene == nullptr) return;
  for (const Ref<Pins>& ref : scene->pins) {
    if (Pins* pin = ref.get()) pin->Pins_Reset();
  }
}

double Milliseconds(double seconds) {
  return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

void GameManager::SaveAndLoadOnPause(bool isPause) {
  if (isPause) {
    if (!MatchToCatchUp()) return;
    GamePlayController* flow = GamePlayController::Inst();
    if (flow == nullptr) return;
    _isDataSave = true;
    _pauseTime = Clock::Current().Now();
    // Between turns (a ball rolling, the pins being counted, the hand-over) the match is left as
    // it is: freezing it would cancel that roll's routines, and the time away waits for the next
    // turn.
    _pausedInTurn = flow->TimerRunning();
    if (_pausedInTurn) {
      _remainPlayerTime = flow->GetRemainTime();
      flow->ClearAllForPause();
    }
    return;
  }
  if (!_isDataSave) return;
  _isDataSave = false;
  // A clock set back while the game was away would make the time away negative.
  const double away = std::max(0.0, Clock::Current().Now().SecondsSince(_pauseTime));
  if (_pausedInTurn) {
    StartCatchUp(away);
  } else {
    _pendingAway = std::max(0.0, _pendingAway) + away;
  }
}

void GameManager::StartCatchUp(double totalTime) {
  if (GamePlayController* flow = GamePlayController::Inst()) flow->ClearAllForPause();
  if (ScoreBoardController* board = ScoreBoardController::Inst()) board->ResetAll();
  StartRoutine(SetRounds(totalTime));
}

void GameManager::CatchUpAtNextTurn() {
  if (_pendingAway < 0.0 || _isDataSave) return;
  if (!MatchToCatchUp()) {
    _pendingAway = -1.0;
    return;
  }
  const GamePlayController* flow = GamePlayController::Inst();
  if (flow == nullptr || !flow->TimerRunning()) return;
  const double away = _pendingAway;
  _pendingAway = -1.0;
  _remainPlayerTime = flow->GetRemainTime();
  StartCatchUp(away);
}

std::vector<int> GameManager::PlanMissedRolls(const ScoreMfManager& keeper, int turns) {
  std::map<int32_t, FrameList> frames = keeper.PlayerScoreData;
  int32_t player = keeper.CurrentPlayerNumber;
  const auto over = [&frames] {
    return scoring::LastFrameComplete(frames[1]) && scoring::LastFrameComplete(frames[2]);
  };
  std::vector<int> rolls;
  for (int i = 0; i < turns && !over(); ++i) {
    FrameList& own = frames[player];
    if (own.empty()) own.emplace_back();
    const int score =
        player == 1 ? 0
                    : std::min(Random::Global().Range(1, MaxSimulatedPins + 1), PinsStanding(own));
    own.back().PerFrameScore.push_back(score);
    rolls.push_back(score);
    if (ScoreMfManager::EndsTurn(own, score)) {
      player = player % ScoreMfManager::TotalPlayer + 1;
      if (frames[player].size() < static_cast<size_t>(TotalFrame)) frames[player].emplace_back();
    }
  }
  return rolls;
}

Routine GameManager::SetRounds(double totalTime) {
  GamePlayController* flow = GamePlayController::Inst();
  ScoreMfManager* keeper = ScoreMfManager::Inst();
  if (flow == nullptr || keeper == nullptr) co_return;
  const double away = totalTime;
  if (totalTime < _remainPlayerTime) {
    // Back within the turn: it goes on with what is left of its time.
    Trace::Emit("catchup", Json{{"away", Milliseconds(away)}, {"rolls", 0}});
    flow->RemainTimeOnPause = _remainPlayerTime - static_cast<float>(totalTime);
    flow->RestartTimeSliderAnimation();
    co_return;
  }
  // The turn that was running is lost, and so is one more for every whole 25 s after it.
  if (BallController* ball = BallController::Inst()) World::Current().Destroy(&ball->gameObject());
  // A computer's ball pick still waiting belongs to the lost turn.
  if (BallSelectPanelController* panel = BallSelectPanelController::Inst())
    panel->StopAllRoutines();
  ResetAllPins();
  totalTime -= _remainPlayerTime;
  const auto roundCount =
      static_cast<int>(std::floor(std::min(totalTime / GamePlayController::TotalTime, kMostTurns)));
  const std::vector<int> rolls = PlanMissedRolls(*keeper, roundCount + 1);
  Trace::Emit("catchup", Json{{"away", Milliseconds(away)}, {"rolls", rolls.size()}});
  for (const int score : rolls) {
    keeper->OnRoundComplete(score, true);
    co_await WaitForSeconds{SimulatedRollGapSeconds};
    keeper = ScoreMfManager::Inst();
    flow = GamePlayController::Inst();
    if (keeper == nullptr || flow == nullptr) co_return;
    if (keeper->CheckGameComplete()) {
      // The match ended while away: its result comes after the automatic end of the roll.
      GamePlayManager::EnableDisableObj(flow->pauseLoading, false);
      flow->StartRoutine(flow->ResetsGame(true));
      co_return;
    }
  }
  flow->RemainTimeOnPause =
      GamePlayController::TotalTime -
      static_cast<float>(totalTime -
                         roundCount * static_cast<double>(GamePlayController::TotalTime));
  flow->ResetForNextRound();
}

}  // namespace lb
