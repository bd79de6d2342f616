// The match keeper: whose turn it is, the shared roll counter, the last frames and the end of the
// match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "engine/runtime/engine.h"
#include "game/lane/game_play_manager.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_mf_manager.h"
#include "tests/game/scoring/score_frames.h"

namespace lb {
namespace {

class MatchKeeper : public ::testing::Test {
 protected:
  MatchKeeper() {
    engine_.world().CreateObject("GameManager")->AddComponent<GameManager>()->CurrentGameType =
        GamePlayType::MultiPlayerCPU;
    GamePlayManager::IsBallThrowAutomatic = false;
    keeper_ = engine_.world().CreateObject("Keeper")->AddComponent<ScoreMfManager>();
  }

  // Rolls `rolls` in turn order; returns who rolled each one.
  std::vector<int> Play(const std::vector<int>& rolls) {
    std::vector<int> players;
    for (int r : rolls) {
      players.push_back(keeper_->CurrentPlayerNumber);
      keeper_->OnRoundComplete(r, false);
    }
    return players;
  }
  int Total(int player) const { return keeper_->PlayerScoreData.at(player).back().RoundTotal; }

  Engine engine_;
  ScoreMfManager* keeper_ = nullptr;
};

TEST_F(MatchKeeper, PlayersAlternateFramesWhoeverBegins) {
  for (int first : {1, 2}) {
    keeper_ = engine_.world().CreateObject("Keeper")->AddComponent<ScoreMfManager>();
    keeper_->CurrentPlayerNumber = first;
    const int second = 3 - first;
    // Open frames throughout: two balls a frame, six frames.
    const std::vector<int> players = Play(test::Rolls("3 4 3 4 3 4 3 4 3 4 3 4"));
    const std::vector<int> expected = {first,  first,  second, second, first,  first,
                                       second, second, first,  first,  second, second};
    EXPECT_EQ(players, expected) << "player " << first << " begins";
    EXPECT_TRUE(keeper_->CheckGameComplete());
    EXPECT_EQ(keeper_->LastPlayerToCompleteGame, second);
    EXPECT_EQ(keeper_->PlayerScoreData.at(1).size(), 3u)
        << "a player with three frames gets no fourth";
    EXPECT_EQ(keeper_->PlayerScoreData.at(2).size(), 3u);
    EXPECT_EQ(Total(1), 21);
    EXPECT_EQ(Total(2), 21);
  }
}

TEST_F(MatchKeeper, AStrikeHandsTheTurnOverExceptInTheLastFrame) {
  // P1 X, P2 3 4, P1 X, P2 3 4, P1 X X X (last frame keeps the turn), P2 X 5 2.
  const std::vector<int> players = Play(test::Rolls("X 3 4 X 3 4 X X X X 5 2"));
  EXPECT_EQ(players, (std::vector<int>{1, 2, 2, 1, 2, 2, 1, 1, 1, 2, 2, 2}));
  EXPECT_TRUE(keeper_->CheckGameComplete());
  EXPECT_EQ(Total(1), 120);
  EXPECT_EQ(Total(2), 14 + 17);  // 7, 14, then X 5 2 = 17
}

TEST_F(MatchKeeper, TurnChangeFlagsAndTheComputersThrow) {
  keeper_->OnRoundComplete(3, false);
  EXPECT_FALSE(keeper_->IsChangePlayer);
  EXPECT_FALSE(GamePlayManager::IsBallThrowAutomatic);
  keeper_->OnRoundComplete(4, false);
  EXPECT_TRUE(keeper_->IsChangePlayer);
  EXPECT_EQ(keeper_->CurrentPlayerNumber, 2);
  EXPECT_TRUE(GamePlayManager::IsBallThrowAutomatic) << "player 2 is the computer";
  keeper_->OnRoundComplete(10, false);
  EXPECT_TRUE(keeper_->IsChangePlayer);
  EXPECT_EQ(keeper_->CurrentPlayerNumber, 1);
  EXPECT_FALSE(GamePlayManager::IsBallThrowAutomatic);
  EXPECT_FALSE(keeper_->IsLastRoundCompletedForPlayer);
}

TEST_F(MatchKeeper, SharedRollCounterSteps) {
  struct Row {
    const char* rolls;  // in turn order
    std::vector<int> rounds;
  };
  const Row table[] = {
      // A strike in frames 1 and 2 steps twice.
      {"X 3 4", {2, 3, 4}},
      // In the last frame a strike steps once, the third ball once more: after X 3 the counter
      // is even, so the third ball is rolled at a full rack.
      {"1 1 1 1 1 1 1 1 X 3 5", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}},
  };
  for (const Row& row : table) {
    keeper_ = engine_.world().CreateObject("Keeper")->AddComponent<ScoreMfManager>();
    std::vector<int> rounds;
    for (int r : test::Rolls(row.rolls)) {
      keeper_->OnRoundComplete(r, false);
      rounds.push_back(keeper_->Round);
    }
    EXPECT_EQ(rounds, row.rounds) << row.rolls;
  }
}

TEST_F(MatchKeeper, LastFrameOfOnePlayerEndsTheirGameOnly) {
  Play(test::Rolls("1 1 1 1 1 1 1 1 3 4"));
  EXPECT_TRUE(keeper_->CheckLastRoundCompleted(1));
  EXPECT_TRUE(keeper_->IsLastRoundCompletedForPlayer);
  EXPECT_EQ(keeper_->LastPlayerToCompleteGame, 1);
  EXPECT_FALSE(keeper_->CheckGameComplete());
  EXPECT_EQ(keeper_->CurrentPlayerNumber, 2);
  EXPECT_FALSE(keeper_->CheckLastRoundCompleted(3)) << "no such player";
}

TEST_F(MatchKeeper, CatchUpNamesNoRolls) {
  std::vector<std::string> trace;
  Trace::SetCapture(&trace);
  keeper_->OnRoundComplete(10, true);
  keeper_->OnRoundComplete(0, true);
  Trace::SetCapture(nullptr);
  EXPECT_EQ(keeper_->PlayerText, "None");
  for (const std::string& line : trace) EXPECT_NE(Json::parse(line)["ev"], "word") << line;
}

}  // namespace
}  // namespace lb
