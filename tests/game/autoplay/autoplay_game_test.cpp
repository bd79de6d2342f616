// Whole games played by the autoplay bot through pointer input: a fresh install's first practice
// game through the tutorial, and matches with either side first, whose final totals agree with the
// score sheets.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/time/clock.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/lane/game_play_controller.h"
#include "tests/support/balance_check.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

class AutoplayGame : public test::LaneFixture {
 protected:
  explicit AutoplayGame(std::vector<std::pair<std::string, int>> prefs = {{"IsTutorialPlayed", 1}})
      : LaneFixture(std::move(prefs)) {}

  // Loads `scene`, adds the bot and plays until the engine is asked to quit (or time runs out).
  void Play(const std::string& scene, float skill, float max_seconds, int games = 1,
            autoplay::AutoplayMode mode = autoplay::AutoplayMode::kMixed) {
    LoadScene(scene);
    engine_->world().CreateObject("Bot")->AddComponent<autoplay::AutoplayBot>(&input_, skill, 99,
                                                                              mode, games);
    quit_ = RunUntil([this] { return engine_->QuitRequested(); }, max_seconds);
  }
  // The last sheet event's grand total for a player, as a number.
  int LastGrand(int player) const {
    int grand = 0;
    for (const Json& s : Events("sheet")) {
      if (s["player"] == player && !s["grand"].get<std::string>().empty())
        grand = std::stoi(s["grand"].get<std::string>());
    }
    return grand;
  }

  bool quit_ = false;
};

class FreshInstall : public AutoplayGame {
 protected:
  FreshInstall() : AutoplayGame({}) {}
};

TEST_F(FreshInstall, TheFirstPracticeGameRunsTheTutorialThenPlaysToTheEnd) {
  Play("GamePlaySF", 0.7f, 240.0f);
  ASSERT_TRUE(quit_) << "the bot quits 2 s after the game is over";
  std::vector<int> steps;
  for (const Json& e : Events("tutorial")) steps.push_back(e["step"].get<int>());
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, -1}));
  const std::vector<Json> tutorial = Events("tutorial");
  const std::vector<Json> throws = Events("throw");
  ASSERT_FALSE(throws.empty());
  EXPECT_GT(throws[0]["t"].get<double>(), tutorial.back()["t"].get<double>())
      << "no throw until the tutorial has ended";
  EXPECT_NEAR(tutorial[4]["t"].get<double>() - tutorial[3]["t"].get<double>(), 1.5, 0.05)
      << "the closing panel fades for 1 s after 0.5 s";
  EXPECT_EQ(store_->GetInt("IsTutorialPlayed", 0), 1);
  EXPECT_EQ(throws[0]["slot"], 0) << "the tutorial ball";
  EXPECT_FLOAT_EQ(throws[0]["mass"].get<float>(), 5.0f);
  const std::vector<Json> over = Events("game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["type"], "practice");
  EXPECT_EQ(over[0]["totals"], Json::array({LastGrand(1)}));
}

TEST_F(FreshInstall, TheTutorialFlagIsStoredOnlyWhenTheClosingFadeEnds) {
  LoadScene("GamePlaySF");
  engine_->world().CreateObject("Bot")->AddComponent<autoplay::AutoplayBot>(&input_, 1.0f, 5);
  ASSERT_TRUE(RunUntil([this] { return Events("tutorial").size() >= 4; }, 30.0f));
  EXPECT_EQ(GamePlayController::Inst()->TutorialIndex, 3);
  Seconds(1.4f);
  EXPECT_EQ(store_->GetInt("IsTutorialPlayed", 0), 0) << "still fading";
  Seconds(0.2f);
  EXPECT_EQ(store_->GetInt("IsTutorialPlayed", 0), 1);
  EXPECT_EQ(GamePlayController::Inst()->TutorialIndex, -1);
}

class AutoplayMatch : public AutoplayGame, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(AutoplayMatch, TurnsAlternateByFrameAndTheTotalsAgreeWithTheSheets) {
  Random::Global().Seed(GetParam());
  Play("GamePlayMO", 0.8f, 600.0f);
  ASSERT_TRUE(quit_);
  const int first = Events("first_thrower")[0]["player"].get<int>();
  // Blocks of consecutive turns of one side: six frames, alternating from the first thrower.
  std::vector<int> blocks;
  for (const Json& turn : Events("turn")) {
    const int player = turn["player"].get<int>();
    if (blocks.empty() || blocks.back() != player) blocks.push_back(player);
  }
  ASSERT_EQ(blocks.size(), 6u);
  for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i], i % 2 == 0 ? first : 3 - first);
  const std::vector<Json> over = Events("game_over");
  ASSERT_EQ(over.size(), 1u);
  EXPECT_EQ(over[0]["type"], "match");
  EXPECT_EQ(over[0]["totals"], Json::array({LastGrand(1), LastGrand(2)}));
  EXPECT_TRUE(Events("timeout").empty()) << "the bot plays every turn in time";
}

// Seed 1 draws the person first, seed 5 the opponent.
INSTANTIATE_TEST_SUITE_P(EitherSideFirst, AutoplayMatch, ::testing::Values(1u, 5u));

class AutoplayRun : public AutoplayGame,
                    public ::testing::WithParamInterface<autoplay::AutoplayMode> {};

TEST_P(AutoplayRun, TheBotPlaysOnThroughEachResultAndStopsAfterItsLastGame) {
  Random::Global().Seed(2);
  Play("GamePlayMO", 0.8f, 3000.0f, 3, GetParam());
  ASSERT_TRUE(quit_);
  const std::vector<Json> over = Events("game_over");
  ASSERT_EQ(over.size(), 3u);
  EXPECT_NEAR(Clock::Current().sessionTime() - over.back()["t"].get<double>(), 2.0, 0.05)
      << "the run ends 2 s after the last game";
  // Each game ends in its result popup; the bot leaves the first two for the next game and
  // leaves the last one open.
  ASSERT_EQ(Events("result").size(), 3u);
  const std::vector<Json> popups = Events("popup");
  ASSERT_FALSE(popups.empty());
  EXPECT_EQ(popups.back().value("open", ""), Events("result").back()["popup"]);
  // Every change of the balance is a fee, a reward or a purchase, and it never goes below 0.
  test::ExpectBalanceExplained(Events("cash"), Events("purchase"), Events("wheel"));
  int fees = 0;
  for (const Json& e : Events("cash")) fees += e["delta"] == -100 ? 1 : 0;
  int matches = 0;
  for (const Json& e : over) matches += e["type"] == "match" ? 1 : 0;
  EXPECT_EQ(fees, matches - 1) << "the first match started on the lane; every other one paid";
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayRun,
                         ::testing::Values(autoplay::AutoplayMode::kMatch,
                                           autoplay::AutoplayMode::kMixed));

}  // namespace
}  // namespace lb
