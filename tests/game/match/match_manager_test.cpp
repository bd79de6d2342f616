// The match manager's smaller duties: the rating offer (from the second check of a run, online,
// at most once in three days, never once rated), a random locked catalogue item, distinct random
// numbers, and the plan of missed rolls a catch-up replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/fake_application_services.h"
#include "engine/platform/services.h"
#include "engine/time/clock.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_mf_manager.h"
#include "tests/engine/settings/log_capture.h"
#include "tests/game/menus/menu_fixture.h"

namespace lb {
namespace {

using GDM = data::GeneralDataManager;

class RatingOfferTest : public test::MenuFixture {
 protected:
  RatingOfferTest() { Services::SetApp(&app_); }
  ~RatingOfferTest() override { Services::SetApp(nullptr); }

  // One check, as the home screen makes it; answers whether the rating popup opened.
  bool Check() {
    const size_t before = Events("popup").size();
    Gm().Show_Rate_Popup();
    const std::vector<Json> popups = Events("popup");
    const bool opened = popups.size() > before && popups.back().contains("open") &&
                        popups.back()["open"] == "RateUsPopUp";
    if (opened) Gm().Hide_Popup();
    return opened;
  }
  void LaterBy(double days) {
    Clock& clock = engine_->clock();
    clock.SetStartTime(clock.startTime().AddSeconds(days * 86400.0));
  }
  static LocalDateTime Today() { return Clock::Current().Now(); }

  FakeApplicationServices app_;
};

TEST_F(RatingOfferTest, FromTheSecondCheckOfARunAtMostOnceInThreeDays) {
  Start("Home");
  // A first check of a fresh install dates the last offer a day back.
  EXPECT_FALSE(Check());
  ASSERT_TRUE(GDM::LastRateShowDate().has_value());
  EXPECT_NEAR(Today().SecondsSince(*GDM::LastRateShowDate()), 86400.0, 1.0);
  EXPECT_FALSE(Check()) << "only a day since the date the first check wrote";
  LaterBy(1.9);
  EXPECT_FALSE(Check()) << "2.9 days count as 2";
  LaterBy(0.2);
  EXPECT_TRUE(Check());
  EXPECT_NEAR(Today().SecondsSince(*GDM::LastRateShowDate()), 0.0, 1.0);
  LaterBy(2.9);
  EXPECT_FALSE(Check());
  LaterBy(0.2);
  EXPECT_TRUE(Check());
  // A date in the future counts its distance too.
  GDM::SetLastRateShowDate(Today().AddDays(4));
  EXPECT_TRUE(Check());
}

TEST_F(RatingOfferTest, NotOnTheFirstCheckOfARunEvenWhenItIsDue) {
  store_->SetString("LastRateShowDate", "2020-01-01T00:00:00");
  Start("Home");
  EXPECT_FALSE(Check());
  EXPECT_TRUE(Check());
}

TEST_F(RatingOfferTest, NeverOfflineAndNeverOnceRated) {
  store_->SetString("LastRateShowDate", "2020-01-01T00:00:00");
  Start("Home");
  app_.reachability = NetworkReachability::kNotReachable;
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Check()) << "offline";
  app_.reachability = NetworkReachability::kViaCarrierData;
  GDM::SetUserGiveRating(true);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Check()) << "rated";
  GDM::SetUserGiveRating(false);
  EXPECT_TRUE(Check()) << "checks made offline still count";
}

class CatalogueDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { GDM::ResetForTests(); }
  void TearDown() override { GDM::ResetForTests(); }
  // `n` thumbnails named 0..n-1 of a kind, `owned` of them owned.
  static void Kind(std::vector<data::NamedSprite>& thumbs, std::vector<int32_t>& purchased, int n,
                   std::vector<int32_t> owned) {
    thumbs.clear();
    for (int i = 0; i < n; ++i) thumbs.push_back({std::to_string(i), {}});
    purchased = std::move(owned);
  }
};

TEST_F(CatalogueDrawTest, ALockedItemComesFromAKindWithOneAndNothingWhenAllIsOwned) {
  Kind(GDM::AllThemeThumb(), GDM::PurchaseTheme(), 3, {0, 1, 2});
  Kind(GDM::AllBallThumb(), GDM::PurchaseBall(), 4, {0, 1, 3});
  Kind(GDM::AllPinThumb(), GDM::PurchasePin(), 2, {0, 1});
  for (int i = 0; i < 50; ++i) {
    const GameManager::LockedItem item = GameManager::GetRandomLockedTheme();
    ASSERT_EQ(item.kind, "Ball");
    ASSERT_EQ(item.index, 2);
  }
  GDM::PurchaseBall().push_back(2);
  const GameManager::LockedItem none = GameManager::GetRandomLockedTheme();
  EXPECT_EQ(none.kind, "");
  EXPECT_EQ(none.index, 0);
  // With something locked of every kind, each kind comes first in some draw.
  Kind(GDM::AllThemeThumb(), GDM::PurchaseTheme(), 3, {0});
  Kind(GDM::AllBallThumb(), GDM::PurchaseBall(), 3, {0});
  Kind(GDM::AllPinThumb(), GDM::PurchasePin(), 3, {0});
  std::map<std::string, std::set<int32_t>> seen;
  for (int i = 0; i < 300; ++i) {
    const GameManager::LockedItem item = GameManager::GetRandomLockedTheme();
    seen[item.kind].insert(item.index);
  }
  const std::set<int32_t> locked = {1, 2};
  EXPECT_EQ(seen["Bg"], locked);
  EXPECT_EQ(seen["Ball"], locked);
  EXPECT_EQ(seen["Pin"], locked);
}

TEST(GenerateRandomNumberList, DistinctNumbersOfTheRangeInDrawingOrder) {
  struct Case {
    int32_t min, max, count;
    size_t size;
    bool warns;
  };
  const Case cases[] = {
      {0, 3, 3, 3, false}, {5, 15, 4, 4, false}, {0, 3, 0, 0, false},          {0, 3, -2, 0, false},
      {4, 4, 1, 0, false}, {-3, 2, 9, 5, true},  {0, 2147483647, 3, 3, false},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    const std::vector<int32_t> drawn = GameManager::GenerateRandomNumberList(c.min, c.max, c.count);
    EXPECT_EQ(drawn.size(), c.size) << c.min << ".." << c.max << " x" << c.count;
    EXPECT_EQ(std::set<int32_t>(drawn.begin(), drawn.end()).size(), drawn.size()) << "distinct";
    for (int32_t n : drawn) {
      EXPECT_GE(n, c.min);
      EXPECT_LT(n, c.max);
    }
    EXPECT_EQ(log.warnings.size(), c.warns ? 1u : 0u);
  }
  // Asked for more than the range holds: the whole range, in the order drawn (not always sorted).
  std::set<std::vector<int32_t>> orders;
  for (int i = 0; i < 12; ++i) {
    test::LogCapture quiet;
    orders.insert(GameManager::GenerateRandomNumberList(0, 3, 10));
  }
  EXPECT_GT(orders.size(), 1u);
}

// Frames of one player: each inner list is a frame's rolls.
FrameList Frames(std::initializer_list<std::vector<int32_t>> rolls) {
  FrameList frames;
  for (const std::vector<int32_t>& r : rolls) {
    frames.emplace_back();
    frames.back().PerFrameScore = r;
  }
  return frames;
}

TEST(PlanMissedRolls, TheOpponentKnocksDownOneToThreeButNeverMoreThanStandAndThePlanEndsTheMatch) {
  struct Case {
    const char* what;
    FrameList mine, theirs;
    int current, turns;
    std::vector<int> most;  // the most pins each planned roll may take (0: the person's)
  };
  const Case cases[] = {
      {"the opponent's first ball", Frames({{0, 0}}), Frames({{}}), 2, 1, {3}},
      {"one pin left standing", Frames({{0, 0}}), Frames({{9}}), 2, 1, {1}},
      {"two left, then the person's frame", Frames({{0, 0}}), Frames({{8}}), 2, 3, {2, 0, 0}},
      {"the last frame after a strike is a full rack",
       Frames({{0, 0}, {0, 0}, {0, 0}}),
       Frames({{1, 1}, {1, 1}, {10}}),
       2,
       9,
       {3, 3}},
      {"the match ends with the last frame",
       Frames({{0, 0}, {0, 0}, {0, 0}}),
       Frames({{1, 1}, {1, 1}, {1}}),
       2,
       9,
       {3}},
  };
  for (const Case& c : cases) {
    ScoreMfManager keeper;
    keeper.PlayerScoreData[1] = c.mine;
    keeper.PlayerScoreData[2] = c.theirs;
    keeper.CurrentPlayerNumber = c.current;
    for (int draw = 0; draw < 30; ++draw) {
      const std::vector<int> rolls = GameManager::PlanMissedRolls(keeper, c.turns);
      ASSERT_EQ(rolls.size(), c.most.size()) << c.what;
      for (size_t i = 0; i < rolls.size(); ++i) {
        EXPECT_LE(rolls[i], c.most[i]) << c.what;
        EXPECT_GE(rolls[i], c.most[i] > 0 ? 1 : 0) << c.what;
      }
    }
    EXPECT_EQ(keeper.PlayerScoreData[2].size(), c.theirs.size()) << "the keeper is untouched";
  }
}

}  // namespace
}  // namespace lb
