// The autoplay bot in the menus: from a first run's home screen it saves the profile, spins the
// free wheel, now and then buys or applies something in the catalogue and looks at the settings,
// then starts a game, and every change of the balance is explained by the trace.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "game/autoplay/autoplay_bot.h"
#include "tests/support/balance_check.h"
#include "tests/support/lane_fixture.h"

namespace lb {
namespace {

struct Visit {
  uint64_t seed;
  bool catalogue;  // whether this seed's bot opens the catalogue on its first visit
};

class AutoplayMenus : public test::LaneFixture, public ::testing::WithParamInterface<Visit> {
 protected:
  AutoplayMenus() : LaneFixture({{"IsTutorialPlayed", 1}, {"Cash", 5000}}) {}
};

TEST_P(AutoplayMenus, AFirstVisitSavesTheProfileSpinsTheWheelAndExplainsTheBalance) {
  LoadScene("Home");
  engine_->world().CreateObject("Bot")->AddComponent<autoplay::AutoplayBot>(&input_, 0.7f,
                                                                            GetParam().seed);
  ASSERT_TRUE(RunUntil([this] { return !Events("scene_request").empty(); }, 90.0f))
      << "the bot starts a game in the end";
  EXPECT_EQ(Events("profile").size(), 1u) << "the first run's profile is saved";
  EXPECT_EQ(Events("wheel").size(), 1u) << "the free spin is taken";
  bool catalogue = false;
  for (const Json& popup : Events("popup"))
    catalogue = catalogue || popup.value("open", "") == "Themes";
  EXPECT_EQ(catalogue, GetParam().catalogue);
  if (catalogue) {
    EXPECT_EQ(Events("purchase").size() + Events("apply").size(), 1u)
        << "with cash to spare there is always something to buy";
  }
  // The balance adds up event by event, and every change is explained.
  int32_t balance = 5000;
  for (const Json& cash : Events("cash")) {
    balance += cash["delta"].get<int>();
    EXPECT_EQ(cash["cash"].get<int>(), balance);
  }
  test::ExpectBalanceExplained(Events("cash"), Events("purchase"), Events("wheel"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayMenus,
                         ::testing::Values(Visit{9, true}, Visit{12, true}, Visit{13, false}),
                         [](const ::testing::TestParamInfo<Visit>& param) {
                           return "seed" + std::to_string(param.param.seed);
                         });

}  // namespace
}  // namespace lb
