// The cash display: a coin that pays once as it lands and nothing when removed in flight, the
// counter's self-sizing background, and the counter's visibility on the lane.
#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "engine/ui/layout_group.h"
#include "game/menus/cash_panel_controller.h"
#include "game/menus/money_anim_controller.h"
#include "tests/game/menus/menu_fixture.h"

namespace lb::test {
namespace {

using GDM = data::GeneralDataManager;

// Game time is the scale for the coin's start and landing, since both are compared with the moment
// the coin was made.
double Now() {
  return Clock::Current().gameTime();
}

class CashTest : public MenuFixture {};

TEST_F(CashTest, ACoinPaysOnceAsItLandsAndARemovedCoinPaysNothing) {
  Start("Home");
  const int cash = GDM::Cash();
  // Minus one means "not called yet", so a landed of zero or more tells RunUntil that the second
  // callback has run.
  double started = -1.0, landed = -1.0;
  const double made = Now();
  Gm().MoneyAnimation(
      {100, 100, 0}, {900, 1800, 0}, [&] { started = Now(); },
      [&] {
        landed = Now();
        GDM::UpdateCash(50);
      });
  ASSERT_TRUE(RunUntil([&] { return landed >= 0.0; }, 2.0f));
  // The coin sets off 0.55 s after the call and lands at 1.05 s, so the flight itself takes half a
  // second.
  EXPECT_NEAR(started - made, 0.55, 0.03);
  EXPECT_NEAR(landed - made, 1.05, 0.03);
  // The extra second gives a repeated payment time to show up in the balance.
  Seconds(1.0f);
  EXPECT_EQ(GDM::Cash(), cash + 50) << "paid once";
  EXPECT_TRUE(engine_->world().FindObjectsOfType<MoneyAnimController>(true).empty());
  ASSERT_FALSE(Events("cash").empty());
  EXPECT_EQ(Events("cash").back()["delta"], 50);

  bool paid = false;
  Gm().MoneyAnimation({100, 100, 0}, {900, 1800, 0}, {}, [&] { paid = true; });
  // At 0.8 s the coin is between its start (0.55 s) and its landing (1.05 s). The second that
  // follows takes it to 1.8 s, well past the time it would have paid.
  Seconds(0.8f);
  Gm().Show_Home_Screen();  // coins in flight go
  Seconds(1.0f);
  EXPECT_FALSE(paid);
}

TEST_F(CashTest, TheCounterFitsShortBalancesAndBoxesLongOnes) {
  UseGameFonts();
  Start("Home");
  auto* counter = Gm().coinObj->GetComponent<CashPanelController>();
  ASSERT_NE(counter, nullptr);
  const struct {
    int cash;
    float min_width, max_width;
    bool boxed;
  } cases[] = {
      {5, 175.0f, 175.0f, false},
      {300, 175.0f, 259.9f, false},
      {2147483647, 260.0f, 260.0f, true},
  };
  // The background never gets narrower than 175, and at 260 the text is boxed. The middle case
  // stops at 259.9 to show that an unboxed counter stays below that limit.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cash);
    GDM::SetCash(c.cash);
    counter->Set_Coin_Text();
    // The width is read a few frames after the text changes, so that it is the settled one.
    Frames(4);
    EXPECT_EQ(counter->coinText->text(), std::to_string(c.cash));
    const float width = counter->bgRect->rect().width;
    EXPECT_GE(width, c.min_width);
    EXPECT_LE(width, c.max_width);
    EXPECT_EQ(counter->coinText->bestFit(), c.boxed);
    if (c.boxed) {
      EXPECT_FLOAT_EQ(counter->textRect->rect().width, 115.0f);
    }
  }
}

TEST_F(CashTest, OnTheLaneTheCounterShowsOnlyWithAPopupOpen) {
  Start("GamePlaySF");
  // The counter is switched on by hand, so being hidden one frame later shows that something in
  // the running scene turned it off again.
  Gm().coinObj->SetActive(true);
  Frames(1);
  EXPECT_FALSE(Gm().coinObj->activeSelf()) << "no popup: hidden";
  Gm().Show_Popup(Popup::LevelCompleteSinglePlayer, true);
  Gm().coinObj->SetActive(true);  // as a popup's CoinShowHide does
  Frames(2);
  EXPECT_TRUE(Gm().coinObj->activeSelf());
  Gm().Hide_Popup();
  Frames(1);
  EXPECT_FALSE(Gm().coinObj->activeSelf()) << "hidden again once the last popup closed";
}

}  // namespace
}  // namespace lb::test
