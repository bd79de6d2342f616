// The turn flow between rolls: racks, the waits of the between-rolls routine, the match timer with
// its ticking, time-out and pause hand-over.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/time/clock.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/lane/ball_controller.h"
#include "game/lane/bowling_camera_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/game_play_manager.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_mf_manager.h"
#include "game/scoring/score_sf_manager.h"
#include "tests/game/lane/ball_ready.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

using test::BallReady;
using test::BallReadyPickingIfOffered;

// Drives the stretch between two rolls without throwing a ball: pins are marked as fallen, the
// score keeper is told, and the between-rolls routine is started by hand. Tests then count the
// pins left on the lane or measure game time up to the next camera event, which marks the end of
// the waits. The match tests build on the same fixture but stop at the start of the player's turn,
// because the timer is counted from there. Times come from the game clock, the one the waits are
// compared with.
double Now() {
  return Clock::Current().gameTime();
}

class TurnFlowTest : public test::LaneFixture {
 protected:
  // A failed ASSERT leaves this function only, so a test that goes on to use flow_ has to check it
  // for itself.
  void Start(const char* scene) {
    LoadScene(scene);
    flow_ = GamePlayController::Inst();
    ASSERT_TRUE(RunUntil(BallReadyPickingIfOffered, 12.0f)) << "the first ball is ready";
  }
  // Knocks down the pins with these numbers (without physics) and counts the roll.
  void Roll(std::initializer_list<int> down) {
    SceneObjectController* scene = SceneObjectController::Inst();
    for (int i : down) scene->pins[static_cast<size_t>(i)]->PinHasFallen = true;
    // Pins already taken off the lane are inactive and are not counted again, so a second ball
    // scores just what it knocked down itself.
    int fallen = 0;
    for (const Ref<Pins>& p : scene->pins)
      fallen += p->PinHasFallen && p->gameObject().activeInHierarchy() ? 1 : 0;
    // The practice and match keepers are both looked up, and one that does not exist is skipped.
    if (ScoreSfManager* keeper = ScoreSfManager::Inst()) keeper->OnRoundComplete(fallen);
    if (ScoreMfManager* keeper = ScoreMfManager::Inst()) keeper->OnRoundComplete(fallen, false);
  }
  int PinsOnLane() const {
    int n = 0;
    for (const ObjectRef& o : SceneObjectController::Inst()->allPins) n += o->activeSelf() ? 1 : 0;
    return n;
  }
  // Runs the rack choice of the between-rolls routine (from its step 7) and reports the pins left
  // on the lane.
  int RackAfterRoll(std::initializer_list<int> down) {
    Roll(down);
    // Passing true starts at the rack choice and skips the waits, so one frame is enough to see
    // the result.
    flow_->StartRoutine(flow_->ResetsGame(true));
    Frames(1);
    return PinsOnLane();
  }

  GamePlayController* flow_ = nullptr;
};

TEST_F(TurnFlowTest, ThePracticeRackAfterEachKindOfRoll) {
  Start("GamePlaySF");
  ASSERT_NE(flow_, nullptr);
  struct Case {
    const char* what;
    std::initializer_list<int> down;
    int pins_left;
  };
  // Frames of three: open frame, strike, then the last frame with a spare and its bonus ball.
  const Case cases[] = {
      {"first ball of a frame: only the fallen pins go", {0, 1, 2}, 7},
      {"second ball ends the frame: a full rack", {3}, 10},
      {"a strike: a full rack", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
      {"first ball of the last frame", {9, 8}, 8},
      {"a spare in the last frame grants a bonus ball at a full rack",
       {0, 1, 2, 3, 4, 5, 6, 7},
       10},
  };
  // The cases share one game and depend on their order. Frame one takes 3 and 1 pins, frame two is
  // a strike, and frame three takes 2 and then the other 8, which makes the spare.
  for (const Case& c : cases) {
    EXPECT_EQ(RackAfterRoll(c.down), c.pins_left) << c.what;
    // Clears the marks so that the next case counts its own pins and none from this one.
    for (const Ref<Pins>& p : SceneObjectController::Inst()->pins) p->PinHasFallen = false;
  }
}

TEST_F(TurnFlowTest, TheWaitsBetweenRollsAfterANamedRollAfterNoneAndAfterATimeOut) {
  Start("GamePlaySF");
  auto reset_after = [this](std::initializer_list<int> down) {
    // The count is taken before the routine starts, so an earlier camera move cannot end the wait.
    const size_t before = Events("camera").size();
    Roll(down);
    const double start = Now();
    // Passing false runs the routine from its start, with the waits this test measures.
    flow_->StartRoutine(flow_->ResetsGame(false));
    EXPECT_TRUE(RunUntil([&] { return Events("camera").size() > before; }, 8.0f));
    return Events("camera").back()["t"].get<double>() - start;
  };
  // "None": a first ball that knocks something down without a strike or a split.
  EXPECT_NEAR(reset_after({0}), 3.5, 0.05) << "2 s, then the score animation's 1.5 s";
  // The second ball must be ready before the next roll is entered.
  ASSERT_TRUE(RunUntil(BallReadyPickingIfOffered, 6.0f));
  // Pin 0 left the lane after the first ball, so this second ball scores 0 and the frame is open:
  // 1 + 2.2 + 1.5 = 4.7.
  EXPECT_NEAR(reset_after({}), 4.7, 0.05)
      << "a miss is named \"Open\": 1 s, the call-out's 2.2 s, then 1.5 s";
}

TEST_F(TurnFlowTest, PracticeHasNoTimerAndReadsPractice) {
  Start("GamePlaySF");
  EXPECT_FALSE(flow_->TimerRunning());
  // 30 s is longer than a match turn of 25 s, so a running timer would have timed out.
  Seconds(30.0f);
  EXPECT_TRUE(Events("timeout").empty());
  EXPECT_EQ(flow_->playerTime->text(), "Practice");
}

class MatchTimerTest : public TurnFlowTest {
 protected:
  // A match whose first turn is the player's (seed chosen so), at the start of that turn.
  void StartPlayerTurn() {
    // Seeded before loading because the first thrower is drawn as the scene starts.
    Random::Global().Seed(1);
    LoadScene("GamePlayMO");
    ASSERT_TRUE(RunUntil([this] { return !Events("turn").empty(); }, 8.0f));
    ASSERT_EQ(Events("turn")[0]["player"], 1) << "seed 1 draws the player first";
    flow_ = GamePlayController::Inst();
    // Taken as soon as the turn event is seen, so it is at most about a frame late.
    turn_start_ = Now();
  }
  double turn_start_ = 0.0;
};

TEST_F(MatchTimerTest, BothPanelsNameTheirPlayerInAMatchStartedOnTheLane) {
  StartPlayerTurn();
  EXPECT_EQ(flow_->playerNameTxt->text(), "You");
  const GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_FALSE(gm->OpponentName.empty()) << "an opponent is drawn when no matching came first";
  EXPECT_EQ(flow_->opponentName->text(), gm->OpponentName);
}

TEST_F(MatchTimerTest, ATimeOutRecordsZeroAndWaitsLikeANoneRoll) {
  StartPlayerTurn();
  EXPECT_EQ(flow_->playerTime->text(), "00:25");
  ASSERT_TRUE(RunUntil([this] { return !Events("timeout").empty(); }, 26.0f));
  EXPECT_NEAR(Events("timeout")[0]["t"].get<double>() - turn_start_, 25.0, 0.05);
  EXPECT_TRUE(flow_->IsTimeOut);
  EXPECT_TRUE(flow_->timeOutPanel->activeSelf());
  ASSERT_FALSE(Events("roll").empty());
  EXPECT_EQ(Events("roll").back()["pins"], 0);
  EXPECT_TRUE(Events("roll").back()["timeout"].get<bool>());
  const double out = Events("timeout")[0]["t"].get<double>();
  // Counts the camera moves made up to the time-out, so the next one is the camera being sent
  // back.
  const size_t moves = Events("camera").size();
  ASSERT_TRUE(RunUntil([&] { return Events("camera").size() > moves; }, 7.0f));
  EXPECT_NEAR(Events("camera").back()["t"].get<double>() - out, 2.0 + 3.5, 0.05)
      << "2 s on the time-out panel, then the None roll's 2 s and 1.5 s";
  EXPECT_FALSE(flow_->IsTimeOut) << "cleared when the camera is sent back";
}

TEST_F(MatchTimerTest, TheTickingStartsBelowTenSecondsAndStopsWithTheTimer) {
  StartPlayerTurn();
  EXPECT_TRUE(flow_->TimerRunning());
  // At 14.9 s there are 10.1 s left, and at 15.1 s there are 9.9, so the two checks stand on
  // either side of the limit.
  RunUntil([&] { return Now() - turn_start_ >= 14.9; }, 16.0f);
  EXPECT_FALSE(flow_->TickingOn());
  RunUntil([&] { return Now() - turn_start_ >= 15.1; }, 1.0f);
  EXPECT_TRUE(flow_->TickingOn());
  EXPECT_EQ(flow_->playerTime->text(), "00:10") << "9.9 s shows as 10";
  flow_->StopTimeSliderAnimation();
  EXPECT_FALSE(flow_->TickingOn());
  EXPECT_FALSE(flow_->TimerRunning());
  // Longer than the 9.9 s that were left, so a countdown still running would have ended by now.
  Seconds(12.0f);
  EXPECT_TRUE(Events("timeout").empty()) << "a stopped countdown never times out";
}

TEST_F(MatchTimerTest, RemainTimeOnPauseIsUsedOnceAndZeroIsIgnored) {
  StartPlayerTurn();
  flow_->ClearAllForPause();
  EXPECT_TRUE(flow_->pauseLoading->activeSelf());
  // Stands in for the time saved at a pause; the restart takes it in place of a full turn.
  flow_->RemainTimeOnPause = 7.0f;
  flow_->RestartTimeSliderAnimation();
  EXPECT_FLOAT_EQ(flow_->GetRemainTime(), 7.0f);
  EXPECT_EQ(flow_->playerTime->text(), "00:07");
  // -1 means that no time is saved, which is why the later restart gives 25 s again.
  EXPECT_FLOAT_EQ(flow_->RemainTimeOnPause, -1.0f);
  EXPECT_FALSE(flow_->pauseLoading->activeSelf());
  Seconds(1.0f);
  EXPECT_NEAR(flow_->GetRemainTime(), 6.0f, 0.05f);
  flow_->RestartTimeSliderAnimation();
  EXPECT_FLOAT_EQ(flow_->GetRemainTime(), 25.0f) << "the next start is a full turn again";
  // Zero is not taken as a saved time, or the turn would be over as soon as it resumed.
  flow_->RemainTimeOnPause = 0.0f;
  flow_->RestartTimeSliderAnimation();
  EXPECT_FLOAT_EQ(flow_->GetRemainTime(), 25.0f);
}

TEST(TimeText, RoundsToTheNearestSecondWithHalvesUp) {
  EXPECT_EQ(GamePlayController::TimeText(25.0f), "00:25");
  // 7.4 goes down to 7 and 7.5 goes up to 8, so the half is where the shown second changes.
  EXPECT_EQ(GamePlayController::TimeText(7.4f), "00:07");
  EXPECT_EQ(GamePlayController::TimeText(7.5f), "00:08");
  EXPECT_EQ(GamePlayController::TimeText(0.0f), "00:00");
  EXPECT_EQ(GamePlayController::TimeText(125.0f), "01:25");
}

}  // namespace
}  // namespace lb
