/*
 * Carries each roll of a two-player match from pin count to turn change. OnRoundComplete appends
 * the roll to the current player's open frame, updates the flags, the word and the roll counter,
 * has the totals settled, and calls IncreasePlayerNumber when EndsTurn says so.
 * CurrentPlayerNumber picks both the frames written here and the half of the sheet refreshed, so
 * it must not change until the refresh is done.
 */
#include "game/scoring/score_mf_manager.h"

#include "engine/core/trace.h"
#include "engine/object/game_object.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_panel_mf_controller.h"
#include "game/scoring/scoring_rules.h"

namespace lb {

bool ScoreMfManager::CheckLastRoundCompleted(int playerNumber) const {
  // find, unlike operator[], adds no entry for a player without frames; such a player counts as
  // unfinished.
  auto it = PlayerScoreData.find(playerNumber);
  return it != PlayerScoreData.end() && scoring::LastFrameComplete(it->second);
}

bool ScoreMfManager::CheckGameComplete() const {
  return CheckLastRoundCompleted(1) && CheckLastRoundCompleted(2);
}

void ScoreMfManager::DecideSpareShot() {
  IsSpareShot = scoring::SpareShot(PlayerScoreData[CurrentPlayerNumber]);
}

int32_t ScoreMfManager::TotalOf(int playerNumber) const {
  auto it = PlayerScoreData.find(playerNumber);
  if (it == PlayerScoreData.end() || it->second.empty()) return 0;
  return it->second.back().RoundTotal;
}

void ScoreMfManager::OnRoundComplete(int score, bool isPause) {
  SceneObjectController* scene = SceneObjectController::Inst();
  if (isPause && scene != nullptr) {
    // Catch-up: mark `score` standing pins as fallen, first standing pins first.
    int marks = score;
    // Pins already down use up no mark: with 7 fallen, a score of 2 marks the next two standing
    // pins in list order.
    for (const Ref<Pins>& ref : scene->pins) {
      if (marks <= 0) break;
      if (Pins* p = ref.get(); p != nullptr && !p->PinHasFallen) {
        p->PinHasFallen = true;
        --marks;
      }
    }
  }
  FrameList& frames = PlayerScoreData[CurrentPlayerNumber];
  // Needed for the opening roll of the match; after that IncreasePlayerNumber has opened the
  // frame.
  if (frames.empty()) frames.emplace_back();
  frames.back().PerFrameScore.push_back(score);
  DecideSpareShot();
  PlayerText = isPause ? "None" : GamePlayManager::DecidePlayerPlay(frames);
  if (!isPause) Trace::Emit("word", Json{{"player", CurrentPlayerNumber}, {"text", PlayerText}});
  // Both flags are cleared on every roll and set again only by IncreasePlayerNumber, so they
  // describe the latest roll alone.
  IsChangePlayer = false;
  IsLastRoundCompletedForPlayer = false;
  ++Round;
  const size_t total = static_cast<size_t>(GameManager::TotalFrame);
  // A strike before the last frame counts as two rolls, like a two-ball frame: X, then 3 and 4
  // from the other player, takes Round from 0 to 2 to 4.
  if (score == 10 && frames.back().PerFrameScore.front() == 10 && frames.size() < total) ++Round;
  if (frames.size() == total && frames.back().PerFrameScore.size() >= 3) ++Round;
  // Just one branch may run: SetScore reaches ApplyFrameTotals through SetRoundText, and settling
  // the same roll twice could add the last frame's pins to frame 1 again.
  if (ScorePanelMfController* sheet = ScorePanelMfController::Inst()) {
    sheet->SetScore(frames, isPause);
  } else {
    scoring::ApplyFrameTotals(frames);
  }
  if (isPause && scene != nullptr) {
    // pins and allPins are matched by index. This runs before the turn change, which shows and
    // resets the whole rack again.
    for (size_t i = 0; i < scene->pins.size(); ++i) {
      Pins* p = scene->pins[i].get();
      if (p == nullptr) continue;
      if (p->PinHasFallen) {
        if (i < scene->allPins.size() && scene->allPins[i]) scene->allPins[i]->SetActive(false);
      } else {
        p->Pins_Reset();
      }
    }
  }
  if (EndsTurn(frames, score)) IncreasePlayerNumber(isPause);
}

bool ScoreMfManager::EndsTurn(const FrameList& frames, int score) {
  if (frames.empty()) return false;
  const bool frame_over = score == 10 || frames.back().PerFrameScore.size() >= 2;
  // In the last frame a strike alone does not pass the turn: X, 4, 3 passes it on the third ball.
  return frame_over && (frames.size() < static_cast<size_t>(GameManager::TotalFrame) ||
                        scoring::LastFrameComplete(frames));
}

void ScoreMfManager::IncreasePlayerNumber(bool isPause) {
  // Must be read before CurrentPlayerNumber moves on, or it would describe the other player.
  IsLastRoundCompletedForPlayer = CheckLastRoundCompleted(CurrentPlayerNumber);
  if (IsLastRoundCompletedForPlayer) LastPlayerToCompleteGame = CurrentPlayerNumber;
  if (GamePlayController* flow = GamePlayController::Inst()) flow->UsedBall.clear();
  CurrentPlayerNumber += 1;
  if (CurrentPlayerNumber > TotalPlayer) CurrentPlayerNumber = 1;
  if (isPause) {
    if (SceneObjectController* scene = SceneObjectController::Inst()) {
      for (const ObjectRef& o : scene->allPins) {
        if (GameObject* p = o.get()) p->SetActive(true);
      }
      for (const Ref<Pins>& ref : scene->pins) {
        if (Pins* p = ref.get()) p->Pins_Reset();
      }
    }
  }
  FrameList& frames = PlayerScoreData[CurrentPlayerNumber];
  // Opens the incoming player's next frame, up to 3; a player who already has 3 gets no further
  // one.
  if (frames.size() <= 2) frames.emplace_back();
  GamePlayManager::IsBallThrowAutomatic =
      CurrentGameType() == GamePlayType::MultiPlayerCPU && CurrentPlayerNumber == 2;
  IsChangePlayer = true;
}

}  // namespace lb
