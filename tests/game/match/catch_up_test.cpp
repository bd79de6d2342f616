// A match sent to the background and caught up on return: back within the turn, back after exactly
// its time, several lost turns, an absence that ends the match, a clock set back while away, an
// absence that starts between turns; and what is never caught up (practice, a result on screen).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/time/clock.h"
#include "game/lane/game_play_controller.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_mf_manager.h"
#include "tests/game/lane/ball_ready.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

class CatchUpTest : public test::LaneFixture {
 protected:
  // A match at the start of the person's first turn (seed 1 draws the person first).
  void StartPlayerTurn() {
    Random::Global().Seed(1);
    LoadScene("GamePlayMO");
    ASSERT_TRUE(RunUntil([this] { return !Events("turn").empty(); }, 8.0f));
    ASSERT_EQ(Events("turn")[0]["player"], 1);
    flow_ = GamePlayController::Inst();
    ASSERT_TRUE(flow_->TimerRunning());
  }
  // The app goes to the background, `seconds` of the clock pass, and it comes back.
  void Away(double seconds) {
    engine_->SetPaused(true);
    engine_->AdvanceBackground(seconds);
    engine_->SetPaused(false);
  }
  static ScoreMfManager& Keeper() { return *ScoreMfManager::Inst(); }
  static std::vector<int32_t> Rolls(int player) {
    std::vector<int32_t> rolls;
    for (const ScoreDataClass& frame : Keeper().PlayerScoreData[player])
      rolls.insert(rolls.end(), frame.PerFrameScore.begin(), frame.PerFrameScore.end());
    return rolls;
  }
  // Runs until the next turn starts; returns its player (0 when none started).
  int NextTurn(float max_seconds = 12.0f) {
    const size_t turns = Events("turn").size();
    if (!RunUntil([&] { return Events("turn").size() > turns; }, max_seconds)) return 0;
    return Events("turn").back()["player"].get<int>();
  }

  GamePlayController* flow_ = nullptr;
};

struct AwayCase {
  const char* what;
  float played;      // seconds into the person's first turn when the app goes away
  double away;       // seconds away; negative: exactly the time left on the turn
  size_t rolls;      // simulated rolls
  int next_player;   // who throws next (0: the same turn goes on)
  float time_after;  // seconds on the timer of the turn that runs after the catch-up
};

class CatchUpCases : public CatchUpTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(CatchUpCases, LostTurnsAreReplayedAndTheNextTurnGetsWhatIsLeft) {
  const AwayCase& c = GetParam();
  StartPlayerTurn();
  Seconds(c.played);
  const float left = flow_->GetRemainTime();
  Away(c.away < 0.0 ? static_cast<double>(left) : c.away);
  Frames(1);
  const std::vector<Json> catchups = Events("catchup");
  ASSERT_EQ(catchups.size(), 1u);
  EXPECT_EQ(catchups[0]["rolls"].get<size_t>(), c.rolls);
  const double caught_at = catchups[0]["t"].get<double>();
  if (c.next_player == 0) {
    EXPECT_TRUE(flow_->TimerRunning()) << "the same turn goes on";
    EXPECT_NEAR(flow_->TimeLeft(), c.time_after, 0.05f);
    EXPECT_FALSE(flow_->pauseLoading->activeSelf());
    EXPECT_TRUE(Rolls(1).empty());
    return;
  }
  EXPECT_EQ(NextTurn(), c.next_player);
  EXPECT_NEAR(flow_->TimeLeft(), c.time_after, 0.05f);
  EXPECT_FALSE(flow_->pauseLoading->activeSelf());
  // The person's missed rolls knock down nothing, the opponent's 1 to 3 pins, and none is named
  // or called out.
  const std::vector<int32_t> mine = Rolls(1);
  const std::vector<int32_t> theirs = Rolls(2);
  EXPECT_EQ(mine.size() + theirs.size(), c.rolls);
  for (int32_t pins : mine) EXPECT_EQ(pins, 0);
  for (int32_t pins : theirs) {
    EXPECT_GE(pins, 1);
    EXPECT_LE(pins, 3);
  }
  for (const std::string ev : {"word", "callout", "roll"}) {
    for (const Json& e : Events(ev)) EXPECT_LT(e["t"].get<double>(), caught_at) << ev;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Absences, CatchUpCases,
    ::testing::Values(AwayCase{"back within the turn: it goes on with the time less the time away",
                               5.0f, 12.0, 0, 0, 8.0f},
                      AwayCase{
                          "back after exactly the time left: that turn is lost, the next is whole",
                          5.0f, -1.0, 1, 1, 25.0f},
                      AwayCase{"60 s away with 10 s left: three lost turns, the next one whole",
                               15.0f, 60.0, 3, 2, 25.0f},
                      AwayCase{"40 s away with 10 s left: two lost turns, the next one has 20 s",
                               15.0f, 40.0, 2, 2, 20.0f}),
    [](const ::testing::TestParamInfo<AwayCase>& param) { return std::to_string(param.index); });

TEST_F(CatchUpTest, AnAbsenceLongerThanTheMatchEndsItWithTheResultAfterTheAutomaticEndOfRoll) {
  StartPlayerTurn();
  Seconds(5.0f);
  Away(3600.0);
  Frames(1);
  ASSERT_EQ(Events("catchup").size(), 1u);
  // Six rolls a side: no roll of 0 or of 1 to 3 pins makes a strike or a spare.
  EXPECT_EQ(Events("catchup")[0]["rolls"], 12);
  const double caught_at = Events("catchup")[0]["t"].get<double>();
  ASSERT_TRUE(RunUntil([this] { return !Events("game_over").empty(); }, 5.0f));
  EXPECT_TRUE(Keeper().CheckGameComplete());
  EXPECT_EQ(Rolls(1), std::vector<int32_t>(6, 0));
  EXPECT_NEAR(Events("game_over")[0]["t"].get<double>() - caught_at, 12 * 0.1 + 1.0, 0.05)
      << "a tenth of a second a roll, then the automatic end of the roll's second";
  ASSERT_FALSE(Events("popup").empty());
  EXPECT_EQ(Events("popup").back()["open"], "GameOver") << "the opponent scored, the person not";
  EXPECT_FALSE(flow_->pauseLoading->activeSelf()) << "the result is not hidden under the cover";
  EXPECT_TRUE(Events("callout").empty());
}

TEST_F(CatchUpTest, AClockSetBackWhileAwayCountsAsNoTimeAway) {
  StartPlayerTurn();
  Seconds(5.0f);
  const float left = flow_->GetRemainTime();
  engine_->SetPaused(true);
  engine_->AdvanceBackground(30.0);
  Clock& clock = engine_->clock();
  clock.SetStartTime(clock.startTime().AddSeconds(-3600.0));
  engine_->SetPaused(false);
  Frames(1);
  ASSERT_EQ(Events("catchup").size(), 1u);
  EXPECT_EQ(Events("catchup")[0]["away"], 0.0);
  EXPECT_EQ(Events("catchup")[0]["rolls"], 0);
  EXPECT_TRUE(flow_->TimerRunning());
  EXPECT_NEAR(flow_->TimeLeft(), left, 0.05f) << "never more than the turn had";
}

TEST_F(CatchUpTest, AnAbsenceBetweenTurnsLetsTheRollFinishAndIsCaughtUpWhenTheNextTurnStarts) {
  StartPlayerTurn();
  ASSERT_TRUE(RunUntil([this] { return !Events("timeout").empty(); }, 26.0f));
  Seconds(1.0f);  // inside the time-out's routine, no timer running
  ASSERT_FALSE(flow_->TimerRunning());
  Away(60.0);
  Frames(1);
  EXPECT_TRUE(Events("catchup").empty()) << "nothing is replayed until a turn runs";
  EXPECT_FALSE(flow_->pauseLoading->activeSelf());
  // The time-out's roll is counted once and play goes on to the person's second ball.
  EXPECT_EQ(NextTurn(), 1);
  Frames(2);
  ASSERT_EQ(Events("catchup").size(), 1u);
  EXPECT_EQ(Events("catchup")[0]["away"], 60.0);
  EXPECT_EQ(Events("catchup")[0]["rolls"], 2) << "that whole turn and one more";
  EXPECT_EQ(Events("roll").size(), 1u);
  EXPECT_EQ(NextTurn(), 2);
  EXPECT_EQ(Rolls(1), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(Rolls(2).size(), 1u);
  EXPECT_NEAR(flow_->TimeLeft(), 15.0f, 0.05f) << "60 s less two whole turns of 25 s";
}

TEST_F(CatchUpTest, APracticeGameIsNeverCaughtUp) {
  LoadScene("GamePlaySF");
  ASSERT_TRUE(RunUntil(test::BallReadyPickingIfOffered, 12.0f));
  Away(120.0);
  Seconds(1.0f);
  EXPECT_TRUE(Events("catchup").empty());
  EXPECT_FALSE(GamePlayController::Inst()->pauseLoading->activeSelf());
  EXPECT_FALSE(GameManager::Instance()->CatchUpAwaited());
}

TEST_F(CatchUpTest, AMatchWithItsResultOpenIsNeverCaughtUp) {
  StartPlayerTurn();
  GameManager::Instance()->Show_Popup(data::Popup::GameOver, true);
  Frames(1);
  Away(120.0);
  Seconds(1.0f);
  EXPECT_TRUE(Events("catchup").empty());
  EXPECT_FALSE(GameManager::Instance()->CatchUpAwaited());
  EXPECT_TRUE(Rolls(1).empty());
}

}  // namespace
}  // namespace lb
