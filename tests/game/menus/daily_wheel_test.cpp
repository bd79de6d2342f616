// The daily wheel: the calendar rule (23:59 then 00:01, days away, a first opening, an unreadable
// stored date), the countdown's text, the weighted draw, where a spin comes to rest, the two
// wheels, the prize handed to the reward popup and the extra spin by video.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/time/clock.h"
#include "game/data/owned_items.h"
#include "game/menus/daily_reward_screen_controller.h"
#include "game/menus/daily_spin_rules.h"
#include "game/menus/wheel_items.h"
#include "game/menus/wheel_manager.h"
#include "tests/game/menus/menu_fixture.h"

namespace lb::test {
namespace {

using GDM = data::GeneralDataManager;

// The parsed value is taken without a check, so the text must be a well-formed date such as
// "2026-12-24T19:05:00".
LocalDateTime At(const char* text) {
  return *LocalDateTime::Parse(text);
}

// Only the calendar days are compared, not the hours. At 00:01 on the 25th a stored 23:59 of the
// 25th is nearly a day ahead, yet the spin is free because the stored day has come.
TEST(DailySpinRules, TheSpinIsUsedUpOnlyBeforeTheStoredCalendarDay) {
  struct Case {
    const char* now;
    const char* stored;
    bool used_up;
  };
  const Case cases[] = {
      // A spin at 23:59 stores 23:59 of the next day.
      {"2026-12-24T23:59:30", "2026-12-25T23:59:00", true},
      {"2026-12-25T00:01:00", "2026-12-25T23:59:00", false},
      {"2026-12-28T09:00:00", "2026-12-25T23:59:00", false},  // days away
      {"2026-12-31T23:59:59", "2027-01-01T00:00:00", true},   // across a year
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDailySpinUsedUp(At(c.now), At(c.stored)), c.used_up) << c.now << " / " << c.stored;
  }
}

// Fractions of a second are dropped, not rounded: 25509.7 s gives 07 : 05 : 09, and 86399.9 s
// stays at 23 : 59 : 59 instead of reaching 24 hours.
TEST(DailySpinRules, TheCountdownShowsHoursMinutesAndSecondsInTwoDigits) {
  EXPECT_EQ(CountdownText(7 * 3600 + 5 * 60 + 9.7), "07 : 05 : 09");
  EXPECT_EQ(CountdownText(86399.9), "23 : 59 : 59");
  EXPECT_EQ(CountdownText(0.4), "00 : 00 : 00");
}

// The items differ only in their weight; the other fields keep their defaults, so a test that
// needs a kind sets it afterwards.
std::vector<WheelItem> Weights(std::initializer_list<float> weights) {
  std::vector<WheelItem> items;
  for (const float w : weights) {
    WheelItem item;
    item.dropChance = w;
    items.push_back(item);
  }
  return items;
}

// The second argument is a position between 0 and the sum of the weights, and the weights are
// taken off it in turn until nothing is left. With 1, 1, 2 a position of 1.5 leaves 0.5 after the
// first segment and falls below 0 at the second, so the answer is 1.
TEST(WheelDraw, WeightsOneOneTwoGiveTheLastSegmentHalfOfAllDraws) {
  const std::vector<WheelItem> items = Weights({1, 1, 2});
  EXPECT_EQ(WeightedPick(items, 0.0f), 0);
  EXPECT_EQ(WeightedPick(items, 1.0f), 0) << "reaching exactly 0 stops there";
  EXPECT_EQ(WeightedPick(items, 1.5f), 1);
  EXPECT_EQ(WeightedPick(items, 4.0f), 2);
  // A fixed seed makes the draws the same in each run.
  Random random(11);
  const WheelResults results = SimulateSpins(items, 40000, random);
  ASSERT_EQ(results.itemsWon.size(), 40000u);
  int last = 0;
  for (size_t i = 0; i < 40000; ++i) {
    // The record keeps the segments themselves; the draw's position is found again by weight.
    last += results.itemsWon[i].dropChance == 2.0f ? 1 : 0;
  }
  // For 40000 draws at one half the standard deviation is 0.0025, so the tolerance of 0.015 is six
  // times that and still catches a wrong weight.
  EXPECT_NEAR(last / 40000.0, 0.5, 0.015);
  EXPECT_EQ(WeightedPick(Weights({0, 0, 0}), 0.0f), 0) << "all weights zero: the first";
  EXPECT_EQ(WeightedPick({}, 0.0f), -1);
}

TEST(WheelDraw, TheSummaryCountsEveryKindButNone) {
  std::vector<WheelItem> items = Weights({1, 1, 0});
  items[0].itemType = ITEM_TYPES::Cash;
  items[1].itemType = ITEM_TYPES::None;
  Random random(3);
  const WheelResults results = SimulateSpins(items, 10, random);
  int cash = 0;
  // The expected count is taken from the same results as the summary, so the test does not depend
  // on which segments were drawn. A draw of kind None counts among the 10 but gets no line of its
  // own.
  for (const WheelItem& won : results.itemsWon) cash += won.itemType == ITEM_TYPES::Cash ? 1 : 0;
  EXPECT_EQ(SimulationSummary(results), "Results from 10 won items:\nFound Cash " +
                                            std::to_string(cash) +
                                            " time(s).\nFound Theme 0 time(s).\nFound MysteryBox "
                                            "0 time(s).\n");
}

// Eight segments are 45 degrees each, so the middle of segment 2 is at 2.5 x 45 = 112.5. The
// direction changes only the sign of the full turns: 1080 + 112.5 one way and -1080 + 112.5 the
// other.
TEST(WheelSpin, ASpinEndsItsFullTurnsWithTheSegmentsMiddleUnderThePointer) {
  struct Case {
    SPIN_DIRECTION direction;
    int segment;
    float angle;
  };
  const Case cases[] = {
      {SPIN_DIRECTION::Clockwise, 2, 3 * 360.0f + 112.5f},
      {SPIN_DIRECTION::CounterClockwise, 2, -3 * 360.0f + 112.5f},
      {SPIN_DIRECTION::Clockwise, 0, 3 * 360.0f + 22.5f},
      {SPIN_DIRECTION::CounterClockwise, 7, -3 * 360.0f + 337.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(LandingAngle(3, c.direction, c.segment, 8), c.angle);
}

// What the reward popup was handed.
class RecordingReward : public Component, public RewardPopupData {
 public:
  // The prize is only noted and never paid, so a test can check exactly what the wheel handed
  // over, and in which order.
  void SetData(bool isCash, int rewardAmount) override {
    handed().push_back({isCash, rewardAmount});
  }
  struct Handed {
    bool cash;
    int amount;
  };
  // The list is static because each opening builds a new popup object, while the tests look at the
  // prizes of several spins together. It also outlives a test, which is why the fixture's
  // constructor empties it.
  static std::vector<Handed>& handed() {
    static std::vector<Handed> list;
    return list;
  }
};

class DailyWheelTest : public MenuFixture {
 protected:
  DailyWheelTest() {
    store_->SetString("PlayerName", "Ace");
    RecordingReward::handed().clear();
  }

  // The clock's time is its start time plus the session time, so the session so far is taken off
  // first. Ten seconds into a session, asking for 23:59:00 sets the start to 23:58:50, and time
  // runs on from the requested moment.
  void SetNow(const LocalDateTime& now) {
    Clock& clock = Clock::Current();
    clock.SetStartTime(now.AddSeconds(-clock.sessionTime()));
  }
  static LocalDateTime Now() { return Clock::Current().Now(); }

  // The home scene with the recording reward popup in place of the real one.
  void StartHome() {
    Start("Home");
    engine_->world().RegisterTemplate("RecordingReward", [](World& w, GameObject* parent) {
      ui::RectTransform& root = ui::CreateRect(w, "Reward", parent, {1080, 1920});
      root.gameObject().AddComponent<RecordingReward>();
      return &root.gameObject();
    });
    // The template list is indexed by the popup's enum value, so from here on opening Reward
    // builds the recorder. This has to happen before the first prize is handed over.
    Gm().popupTemplates[static_cast<size_t>(Popup::Reward)] = "RecordingReward";
  }
  // The controller is looked up after the popup has opened. After a Close the tests take the
  // pointer from a new call instead of keeping the old one.
  DailyRewardScreenController* Open() {
    Click("MainCanvas/Home/DailySpin");
    Frames(2);
    EXPECT_EQ(Top(), "DailySpin");
    return DailyRewardScreenController::Inst();
  }
  void Close() {
    while (!Stack().empty()) Gm().Hide_Popup();
    Frames(1);
  }
  // Gives one segment of the wheel in use all the weight.
  static void Force(DailyRewardScreenController& popup, int segment) {
    // Only the wheel in use at this moment is changed, so after a switch to the other wheel the
    // weight has to be set again.
    std::vector<WheelItem>& items = popup.currentWheel()->wheelItems;
    for (size_t i = 0; i < items.size(); ++i)
      items[i].dropChance = static_cast<int>(i) == segment ? 1.0f : 0.0f;
  }
  // Taps the spin button and runs until the wheel is at rest again.
  void SpinAndWait(DailyRewardScreenController& popup) {
    Click("MainCanvas/Popups/DailySpin/Panel/Spin");
    ASSERT_TRUE(popup.IsSpinning());
    // A whole spin takes about 4.2 s: 3 s of turning, 1 s until the prize and 0.2 s more. Eight
    // seconds leave room for that, and once the wait ends the prize has been handed over.
    ASSERT_TRUE(RunUntil([&] { return !popup.IsSpinning(); }, 8.0f));
  }
  std::string Label(const DailyRewardScreenController& popup) { return popup.claimText->text(); }
  std::string StoredDate() const { return store_->GetString("DailyRewardOpenDate"); }
};

TEST_F(DailyWheelTest, TheFirstOpeningEverWritesTheMomentAndOffersASpin) {
  StartHome();
  SetNow(At("2026-12-24T19:05:00"));
  ASSERT_FALSE(store_->HasKey("DailyRewardOpenDate"));
  DailyRewardScreenController* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Only the text up to the minute is compared, because the clock runs on for a few frames before
  // the date is written.
  EXPECT_EQ(StoredDate().substr(0, 16), "2026-12-24T19:05");
  EXPECT_FALSE(popup->isRewardClaim());
  EXPECT_EQ(Label(*popup), "TAP TO SPIN");
  EXPECT_FALSE(popup->watchVideoButtonObj->activeSelf());
  // Without a spin the target is the next midnight; after a spin it is 24 hours from the tap
  // instead.
  EXPECT_EQ(popup->tomorrow, At("2026-12-25T00:00:00")) << "the coming midnight";
}

TEST_F(DailyWheelTest, AnUnreadableStoredDateCountsAsNeverSpunAndIsWrittenAfresh) {
  store_->SetString("DailyRewardOpenDate", "24/12/2026 7:05:00 PM");
  std::vector<std::string> warnings;
  // The sink is added before the scene starts, so a warning is caught whenever the stored date is
  // first read.
  const int sink = log::AddSink([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::kWarning) warnings.emplace_back(message);
  });
  StartHome();
  SetNow(At("2026-12-24T19:05:00"));
  DailyRewardScreenController* popup = Open();
  EXPECT_FALSE(popup->isRewardClaim());
  EXPECT_EQ(Label(*popup), "TAP TO SPIN");
  EXPECT_EQ(StoredDate().substr(0, 16), "2026-12-24T19:05");
  // The sink writes into a local list by reference, so it has to be removed before that list goes
  // out of scope.
  log::RemoveSink(sink);
  bool warned = false;
  for (const std::string& w : warnings)
    warned = warned || w.find("DailyRewardOpenDate") != std::string::npos;
  EXPECT_TRUE(warned) << "the unreadable value is reported";
}

TEST_F(DailyWheelTest, ASpinAt2359IsFreeAgainAt0001AndTheOpenPopupCountsDownToTheNext2359) {
  StartHome();
  SetNow(At("2026-12-24T23:59:00"));
  DailyRewardScreenController* popup = Open();
  Force(*popup, 1);  // 100 cash
  // The moment is taken before the tap because the spin itself runs for some seconds, and the
  // countdown's target is counted from the tap, not from the end of the spin.
  const LocalDateTime tapped = Now();
  SpinAndWait(*popup);
  ASSERT_EQ(RecordingReward::handed().size(), 1u);
  EXPECT_TRUE(RecordingReward::handed()[0].cash);
  EXPECT_EQ(RecordingReward::handed()[0].amount, 100);
  EXPECT_EQ(StoredDate().substr(0, 10), "2026-12-25") << "now + 1 day";
  EXPECT_TRUE(popup->isRewardClaim());
  EXPECT_TRUE(popup->watchVideoButtonObj->activeSelf());
  EXPECT_NEAR(popup->tomorrow.SecondsSince(tapped), 24 * 3600.0, 0.1) << "24 h after the tap";
  // Past midnight the open popup still counts towards 23:59 of the next day.
  Seconds(1.0f);
  SetNow(At("2026-12-25T00:01:00"));
  Seconds(1.1f);
  // From about 00:01:01 to 23:59:00 there are 23 h 57 min and some 59 s left. Only hours and
  // minutes are compared, so the exact frame does not matter.
  EXPECT_EQ(Label(*popup).substr(0, 7), "23 : 57");
  // Opened afresh at 00:01 the spin is free.
  Close();
  popup = Open();
  EXPECT_FALSE(popup->isRewardClaim());
  EXPECT_EQ(Label(*popup), "TAP TO SPIN");
}

TEST_F(DailyWheelTest, AwayForSeveralDaysTheSpinIsFreeAndTheCountdownEndsInTheOpenPopup) {
  store_->SetString("DailyRewardOpenDate", "2026-12-21T10:00:00");
  StartHome();
  SetNow(At("2026-12-24T10:00:00"));
  DailyRewardScreenController* popup = Open();
  EXPECT_FALSE(popup->isRewardClaim());
  // Used up until tomorrow: the label counts down and turns back to "TAP TO SPIN" at midnight.
  Close();
  // The stored day is the next one, so the spin is used up at first. The stored hour of 10:00
  // plays no part, since the countdown runs to midnight.
  store_->SetString("DailyRewardOpenDate", "2026-12-25T10:00:00");
  SetNow(At("2026-12-24T23:59:57"));
  popup = Open();
  EXPECT_TRUE(popup->isRewardClaim());
  // Three seconds before midnight, less the frames spent opening the popup, leave a little under 3
  // s, which is shown as 2.
  EXPECT_EQ(Label(*popup), "00 : 00 : 02");
  // This goes past midnight with the popup still open, so the change back to a free spin has to
  // come from the countdown and not from a new opening.
  Seconds(3.5f);
  EXPECT_FALSE(popup->isRewardClaim());
  EXPECT_EQ(Label(*popup), "TAP TO SPIN");
  EXPECT_FALSE(popup->watchVideoButtonObj->activeSelf());
}

TEST_F(DailyWheelTest, ThePrizeGoesToTheRewardPopupASecondAfterTheWheelStops) {
  StartHome();
  DailyRewardScreenController* popup = Open();
  WheelManager& wheel = *popup->currentWheel();
  Force(*popup, 5);  // 300 cash
  Click("MainCanvas/Popups/DailySpin/Panel/Spin");
  // The wheel event is there right after the click, so the segment is already drawn when the wheel
  // starts to turn and the turning only leads up to it.
  const std::vector<Json> spins = Events("wheel");
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_EQ(spins[0]["segment"], 5);
  EXPECT_EQ(spins[0]["kind"], "Cash");
  EXPECT_EQ(spins[0]["value"], 300);
  EXPECT_FALSE(popup->glowObj->activeSelf()) << "no glow while turning";
  // The spin button, the back button and the device back key do nothing while the wheel turns
  // (closing it mid-spin would drop the prize and leave the free spin for another try).
  Click("MainCanvas/Popups/DailySpin/Panel/Spin");
  Click("MainCanvas/Popups/DailySpin/Panel/Back");
  PressBack();
  EXPECT_EQ(Events("wheel").size(), 1u);
  EXPECT_EQ(Top(), "DailySpin");
  ASSERT_TRUE(RunUntil([&] { return !RecordingReward::handed().empty(); }, 6.0f));
  const double started = spins[0]["t"].get<double>();
  double fortune = -1.0;
  for (const Json& s : Events("sound")) {
    if (s["id"] == "FortuneWheel") fortune = s["t"].get<double>();
  }
  const std::vector<Json> opened = Events("popup");
  EXPECT_EQ(opened.back()["open"], "Reward") << "on top of the wheel";
  EXPECT_EQ(Stack(), (std::vector<Popup>{Popup::DailySpin, Popup::Reward}));
  EXPECT_NEAR(opened.back()["t"].get<double>() - started, 4.0, 0.05) << "3 s of spin, then 1 s";
  EXPECT_NEAR(fortune - started, 3.0, 0.05) << "FortuneWheel as the wheel stops";
  EXPECT_TRUE(popup->glowObj->activeSelf());
  EXPECT_TRUE(wheel.is_Wheel_Spinning) << "until 0.2 s after the prize";
  // A quarter of a second is just past the 0.2 s for which the flag stays set after the prize.
  Seconds(0.25f);
  EXPECT_FALSE(wheel.is_Wheel_Spinning);
  // At rest with the middle of segment 5 under the pointer.
  float angle = std::fmod(wheel.spinObject->transform().localEulerAngles().z, 360.0f);
  // fmod keeps the sign, so a wheel that turned the negative way needs one more full turn added:
  // -832.5 becomes -112.5 and then 247.5, the same as 5.5 x 45.
  if (angle < 0.0f) angle += 360.0f;
  EXPECT_NEAR(angle, 5.5f * 45.0f, 0.05f);
}

TEST_F(DailyWheelTest, AVideoGrantsAnExtraSpinOnceTheFreeOneIsUsed) {
  StartHome();
  DailyRewardScreenController* popup = Open();
  Force(*popup, 0);
  SpinAndWait(*popup);
  ASSERT_TRUE(popup->isRewardClaim());
  // The free spin is gone; the button does nothing.
  Click("MainCanvas/Popups/DailySpin/Panel/Spin");
  EXPECT_EQ(Events("wheel").size(), 1u);
  // The ad manager calls GiveReward when a "DailyRewardWatchVideo" video has paid out.
  const LocalDateTime target = popup->tomorrow;
  popup->GiveReward();
  // GiveReward starts the spin by itself; no tap on the spin button is needed, and that button
  // would do nothing now anyway.
  EXPECT_TRUE(popup->IsSpinning());
  EXPECT_FALSE(popup->watchVideoButtonObj->GetComponent<Animator>()->enabled());
  ASSERT_TRUE(RunUntil([&] { return !popup->IsSpinning(); }, 8.0f));
  EXPECT_EQ(Events("wheel").size(), 2u);
  EXPECT_EQ(RecordingReward::handed().size(), 2u);
  EXPECT_TRUE(popup->isRewardClaim()) << "used up again after the extra spin";
  // The target still belongs to the free spin, so watching a video does not push the next free
  // spin further away.
  EXPECT_EQ(popup->tomorrow, target) << "the countdown's target is not changed";
}

TEST_F(DailyWheelTest, TheItemSegmentShowsOnlyWhileSomethingIsLockedAndPrizesGoAsThePartSays) {
  StartHome();
  DailyRewardScreenController* popup = Open();
  EXPECT_EQ(popup->currentWheel(), popup->wheelManagerWithTheme.get());
  EXPECT_TRUE(popup->wheelRectWithTheme->gameObject().activeSelf());
  EXPECT_FALSE(popup->wheelRectWithoutTheme->gameObject().activeSelf());
  // The item segment: an item prize, 50 cash when nothing is left.
  Force(*popup, 2);
  SpinAndWait(*popup);
  ASSERT_EQ(RecordingReward::handed().size(), 1u);
  EXPECT_FALSE(RecordingReward::handed()[0].cash);
  // The 50 travels with the item prize as the cash to pay should no item be left to give.
  EXPECT_EQ(RecordingReward::handed()[0].amount, 50);
  Close();

  // Everything owned: the other wheel, with no item segment.
  for (const data::ItemKind kind : data::kItemKinds) {
    for (const data::NamedSprite& thumb : data::ItemThumbs(kind)) {
      // An item's index is read from its thumbnail's name, not from its place in the list.
      const int32_t index = *data::ParsePlainDecimal(thumb.name);
      // Items already owned are skipped, so no index is entered in a list twice.
      if (!data::OwnsItem(kind, index)) data::AddOwnedItem(kind, index);
    }
  }
  // The spin above left tomorrow's date in the store; a day long past makes the spin free again
  // for the next opening.
  store_->SetString("DailyRewardOpenDate", "2020-01-01T00:00:00");
  popup = Open();
  EXPECT_EQ(popup->currentWheel(), popup->wheelManagerWithoutTheme.get());
  EXPECT_FALSE(popup->wheelRectWithTheme->gameObject().activeSelf());
  EXPECT_TRUE(popup->wheelRectWithoutTheme->gameObject().activeSelf());
  for (const WheelItem& item : popup->currentWheel()->wheelItems)
    EXPECT_NE(item.itemType, ITEM_TYPES::Theme);
  // A mystery box: an item (50 cash with nothing left) or 200..599 cash.
  Force(*popup, 4);
  SpinAndWait(*popup);
  ASSERT_EQ(RecordingReward::handed().size(), 2u);
  const RecordingReward::Handed box = RecordingReward::handed()[1];
  // Which of the two prizes the box holds is left to chance, so both are accepted. As everything
  // is owned by now, an item prize can only come with the 50 cash.
  if (box.cash) {
    EXPECT_GE(box.amount, 200);
    EXPECT_LE(box.amount, 599);
  } else {
    EXPECT_EQ(box.amount, 50);
  }
}

}  // namespace
}  // namespace lb::test
