// The practice keeper's rules: frame totals (the worked results), the roll counter, the words,
// the last frame's bonus balls, and the split test over the rack.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "engine/runtime/engine.h"
#include "game/scoring/score_sf_manager.h"
#include "game/scoring/scoring_rules.h"
#include "tests/game/scoring/score_frames.h"

namespace lb {
namespace {

class PracticeKeeper : public ::testing::Test {
 protected:
  PracticeKeeper() {
    Trace::SetCapture(&trace_);
    keeper_ = engine_.world().CreateObject("Keeper")->AddComponent<ScoreSfManager>();
  }
  ~PracticeKeeper() override { Trace::SetCapture(nullptr); }

  // Plays the rolls; returns the Round after each and checks the game ends exactly at the last.
  std::vector<int> Play(const std::string& sheet) {
    std::vector<int> rounds;
    const std::vector<int> rolls = test::Rolls(sheet);
    for (size_t i = 0; i < rolls.size(); ++i) {
      EXPECT_FALSE(keeper_->CheckLastRoundCompleted()) << sheet << ": over before roll " << i;
      keeper_->OnRoundComplete(rolls[i]);
      rounds.push_back(keeper_->Round);
    }
    EXPECT_TRUE(keeper_->CheckLastRoundCompleted()) << sheet << ": not over after its rolls";
    return rounds;
  }
  std::vector<int> Totals() const {
    std::vector<int> totals;
    for (const ScoreDataClass& f : keeper_->frames()) totals.push_back(f.RoundTotal);
    return totals;
  }
  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (const std::string& line : trace_) {
      const Json j = Json::parse(line);
      if (j["ev"] == "word") words.push_back(j["text"]);
    }
    return words;
  }

  std::vector<std::string> trace_;
  Engine engine_;
  ScoreSfManager* keeper_ = nullptr;
};

struct WorkedResult {
  const char* rolls;
  std::vector<int> totals;
};

TEST_F(PracticeKeeper, WorkedResultsGiveTheirFrameTotals) {
  const WorkedResult table[] = {
      {"3 4 / 5 2 / 4 1", {7, 14, 19}},       {"5 5 / 3 4 / 2 2", {17, 24, 28}},
      {"X / 3 4 / 2 2", {17, 24, 28}},        {"X / 3 7 / 5 2", {20, 37, 44}},
      {"X / X / 3 4", {27, 44, 51}},          {"X / X / X X X", {50, 90, 120}},
      {"0 10 / 0 10 / 0 10 5", {20, 45, 60}}, {"0 0 / 0 0 / 0 0", {0, 0, 0}},
  };
  for (const WorkedResult& row : table) {
    keeper_ = engine_.world().CreateObject("Keeper")->AddComponent<ScoreSfManager>();
    Play(row.rolls);
    EXPECT_EQ(Totals(), row.totals) << row.rolls;
    EXPECT_EQ(keeper_->frames().size(), 3u) << row.rolls;
  }
}

TEST_F(PracticeKeeper, RollCounterStepsTwiceForEveryFrameOpeningStrike) {
  struct Row {
    const char* rolls;
    std::vector<int> rounds;
  };
  const Row table[] = {
      {"3 4 / 5 2 / 4 1", {1, 2, 3, 4, 5, 6}},
      // 0 then 10 is a spare: the frame began with a 0, so no second step.
      {"0 10 / 3 4 / 2 2", {1, 2, 3, 4, 5, 6}},
      {"X / 3 4 / 2 2", {2, 3, 4, 5, 6}},
      // In the last frame too, a 10 after a 10 that opened it steps twice; 3 7 then X does not.
      {"X / X / X X X", {2, 4, 6, 8, 10}},
      {"3 4 / 5 2 / 3 7 X", {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Row& row : table) {
    keeper_ = engine_.world().CreateObject("Keeper")->AddComponent<ScoreSfManager>();
    EXPECT_EQ(Play(row.rolls), row.rounds) << row.rolls;
  }
}

TEST_F(PracticeKeeper, WordsNameEachRoll) {
  struct Row {
    const char* rolls;
    std::vector<std::string> words;
  };
  const Row table[] = {
      {"3 4 / 5 2 / 4 1", {"None", "None", "None", "None", "None", "None"}},
      // The 10 of a spare and the strike after it are a run of two 10-pin rolls.
      {"0 10 / X / 3 4", {"Open", "Spare", "Double", "None", "None"}},
      {"X / X / X X X", {"Strike", "Double", "Tripple", "Fourth", "Perfect"}},
      {"X / 3 7 / X 0 5", {"Strike", "None", "Spare", "Strike", "Open", "None"}},
      {"5 5 / 0 0 / 3 4", {"None", "Spare", "Open", "Open", "None", "None"}},
  };
  for (const Row& row : table) {
    trace_.clear();
    keeper_ = engine_.world().CreateObject("Keeper")->AddComponent<ScoreSfManager>();
    Play(row.rolls);
    EXPECT_EQ(Words(), row.words) << row.rolls;
    EXPECT_EQ(keeper_->playerText, row.words.back());
  }
}

TEST_F(PracticeKeeper, PerfectGameIs120) {
  Play("X / X / X X X");
  EXPECT_EQ(keeper_->playerText, "Perfect");
  EXPECT_EQ(keeper_->frames().back().RoundTotal, 120);
}

TEST_F(PracticeKeeper, LastFrameBonusBallsAndTheFullRackFlag) {
  // rolls of the last frame -> after each: the spare-shot flag, the game over.
  struct Row {
    const char* last;
    std::vector<bool> spare_shot;
  };
  const Row table[] = {
      {"X 3 4", {true, false, false}},  // a strike: two more balls, the second at standing pins
      {"X X 5", {true, false, false}},
      {"3 7 5", {false, true, false}},  // a spare: one more ball at a full rack
      {"0 10 X", {false, true, false}},
      {"3 4", {false, false}},  // open: over after two
  };
  for (const Row& row : table) {
    keeper_ = engine_.world().CreateObject("Keeper")->AddComponent<ScoreSfManager>();
    for (int r : test::Rolls("1 1 / 1 1")) keeper_->OnRoundComplete(r);
    const std::vector<int> last = test::Rolls(row.last);
    for (size_t i = 0; i < last.size(); ++i) {
      keeper_->OnRoundComplete(last[i]);
      EXPECT_EQ(keeper_->IsSpareShot, row.spare_shot[i]) << row.last << " roll " << i;
      EXPECT_EQ(keeper_->CheckLastRoundCompleted(), i + 1 == last.size()) << row.last << " " << i;
    }
    EXPECT_EQ(keeper_->frames().size(), 3u);
  }
}

TEST(SplitTest, OnlyPinsAlongTheTwoEdgesLeftStandingAfterAFirstBall) {
  struct Row {
    std::vector<int> standing;
    bool split;
  };
  const Row table[] = {
      {{0, 3}, true},     {{4, 6}, true}, {{0, 6}, true},     {{0, 4, 3, 6}, true},
      {{0}, false},       {{3}, false},   {{0, 3, 9}, false},  // the head pin stands
      {{4, 6, 8}, false}, {{}, false},    {{0, 3, 1}, false},
  };
  const FrameList first_ball = test::Frames("8");
  const FrameList second_ball = test::Frames("7 1");
  for (const Row& row : table) {
    std::array<bool, 10> standing{};
    for (int i : row.standing) standing[static_cast<size_t>(i)] = true;
    EXPECT_EQ(scoring::IsSplitRack(first_ball, standing), row.split)
        << ::testing::PrintToString(row.standing);
    EXPECT_FALSE(scoring::IsSplitRack(second_ball, standing)) << "only a frame's first ball";
  }
}

TEST(SplitTest, NamesTheRollBeforeAnyOtherWord) {
  std::string sound;
  EXPECT_EQ(scoring::RollWord(test::Frames("8"), true, &sound), "Split");
  EXPECT_EQ(sound, "");
  EXPECT_EQ(scoring::RollWord(test::Frames("0"), false, &sound), "Open");
  EXPECT_EQ(sound, "Open");
  EXPECT_EQ(scoring::RollWord(test::Frames("X"), false, &sound), "Strike");
  EXPECT_EQ(sound, "Strike");
  EXPECT_EQ(scoring::RollWord(test::Frames("X / X"), false, &sound), "Double");
  EXPECT_EQ(sound, "") << "only Open, Spare and Strike have sounds";
}

}  // namespace
}  // namespace lb
