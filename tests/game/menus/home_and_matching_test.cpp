// The home screen and matching: a first run's name and profile request, the match button's checks,
// the opponent's name, and the matching popup's timeline from the reveal to the match.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/time/clock.h"
#include "engine/ui/text.h"
#include "game/flow/scene_controller.h"
#include "game/menus/find_player_pop_up.h"
#include "game/menus/home_screen.h"
#include "tests/game/menus/menu_fixture.h"

namespace lb::test {
namespace {

using GDM = data::GeneralDataManager;

// Drives the home screen and the matching popup with simulated clicks and frames, then checks
// labels, stored player data and recorded events. Saved values go into the store before Start
// loads the scene, because the home screen acts on them as it comes up: without a name it makes a
// guest and asks for a profile. Times come from Now() or from the "t" of an event, and the checks
// compare their differences. Player data is reached through static calls, so a value set there is
// what the screen and the popup work with.
double Now() {
  return Clock::Current().gameTime();
}

class HomeTest : public MenuFixture {
 protected:
  // The default argument lets plain TEST_F cases start with the tutorial played; a derived fixture
  // passes its own values instead.
  explicit HomeTest(std::vector<std::pair<std::string, int>> prefs = {{"IsTutorialPlayed", 1}})
      : MenuFixture(std::move(prefs)) {}
  static HomeScreen& Home() { return *Gm().homeScreen->GetComponent<HomeScreen>(); }
};

TEST_F(HomeTest, AFirstRunIsNamedGuestAndLandsInTheProfilePopupASecondLater) {
  Start("Home");
  const std::string name = GDM::PlayerName();
  // Searching from position 0 makes rfind a prefix check. It has to stop the test, since substr(5)
  // or stoi below could throw on a name of another shape.
  ASSERT_EQ(name.rfind("Guest", 0), 0u) << name;
  const int number = std::stoi(name.substr(5));
  EXPECT_GE(number, 101);
  EXPECT_LE(number, 4999);
  EXPECT_EQ(Home().playerName->text(), name) << "shown at once";
  EXPECT_TRUE(Events("popup").empty());
  const double shown = Events("scene").back()["t"].get<double>();
  ASSERT_TRUE(RunUntil([this] { return !Events("popup").empty(); }, 2.0f));
  EXPECT_EQ(Events("popup")[0]["open"], "ProfilePopUp");
  EXPECT_NEAR(Events("popup")[0]["t"].get<double>() - shown, 1.0, 0.05);
  // The number's whole range, over many first runs.
  std::set<int> seen;
  // The range 101 to 4999 holds 4899 numbers. Even draws would hit about 2240 different ones in
  // 3000 tries, so the bound of 2000 leaves room for chance but fails a much narrower range.
  for (int i = 0; i < 3000; ++i) {
    // Clearing the name puts the player back to a first run, so SetProfile has to draw a new
    // number.
    GDM::SetPlayerName("");
    Home().SetProfile();
    const int n = std::stoi(GDM::PlayerName().substr(5));
    ASSERT_GE(n, 101);
    ASSERT_LE(n, 4999);
    seen.insert(n);
  }
  EXPECT_GT(seen.size(), 2000u);
}

struct MatchButtonCase {
  const char* situation;
  int cash;
  int tutorial_played;
  bool matching;         // the matching popup opens
  const char* toast;     // "" for none
  const char* practice;  // the scene requested, "" for none
};

class MatchButtonTest : public HomeTest, public ::testing::WithParamInterface<MatchButtonCase> {
 protected:
  // GetParam is static and set before the fixture is built, so it can already be used while the
  // base class is being initialised.
  MatchButtonTest()
      : HomeTest({{"IsTutorialPlayed", GetParam().tutorial_played}, {"Cash", GetParam().cash}}) {
    store_->SetString("PlayerName", "Ace");
  }
};

TEST_P(MatchButtonTest, TheMatchButtonChecksTheTutorialThenTheBalance) {
  const MatchButtonCase& c = GetParam();
  Start("Home");
  Click("MainCanvas/Home/Match");
  EXPECT_EQ(Top() == "MultiPlayerFind", c.matching);
  // Home stays visible only when the button leads nowhere: with 99 cash. Matching and practice
  // both hide it.
  EXPECT_EQ(Gm().homeScreen->activeSelf(), !c.matching && std::string(c.practice).empty());
  const std::vector<Json> toasts = Events("toast");
  EXPECT_EQ(toasts.empty() ? "" : toasts[0]["text"].get<std::string>(), c.toast);
  const std::vector<Json> requests = Events("scene_request");
  EXPECT_EQ(requests.empty() ? "" : requests[0]["name"].get<std::string>(), c.practice);
  EXPECT_EQ(GDM::Cash(), c.cash) << "nothing is paid at the button";
  if (c.matching) {
    EXPECT_EQ(Gm().CurrentGameType, GamePlayType::MultiPlayerCPU);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchButtonTest,
                         ::testing::Values(MatchButtonCase{"99 cash is not enough", 99, 1, false,
                                                           "Not Enough Cash!", ""},
                                           MatchButtonCase{"exactly 100 is enough", 100, 1, true,
                                                           "", ""},
                                           MatchButtonCase{"before the tutorial: practice", 20, 0,
                                                           false, "", "GamePlaySF"}),
                         [](const ::testing::TestParamInfo<MatchButtonCase>& param) {
                           // Test names allow only letters, digits and underscores, so the index
                           // stands in for the situation text with its spaces. The last row has 20
                           // cash and expects no toast, which shows the tutorial is checked before
                           // the balance.
                           return std::to_string(param.index);
                         });

TEST_F(HomeTest, TheOpponentIsNeverThePlayerInEitherBranch) {
  Start("Home");
  const std::vector<std::string> catalogue = GDM::UserName();
  ASSERT_GE(catalogue.size(), 2u);
  // The player takes a name from the catalogue, so a draw can really collide with it.
  GDM::SetPlayerName(catalogue[0]);
  int guests = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::string name = FindPlayerPopUp::OpponentName();
    ASSERT_NE(name, catalogue[0]);
    if (name.rfind("Guest", 0) == 0) {
      ++guests;
      const int n = std::stoi(name.substr(5));
      ASSERT_GE(n, 101);
      ASSERT_LE(n, 9998);
    }
  }
  // A tenth of 2000 draws is 200, with a standard deviation of about 13, so both bounds lie far
  // outside chance.
  EXPECT_GT(guests, 120) << "about one in ten is a guest";
  EXPECT_LT(guests, 300);
  // A catalogue holding only the player's name still ends, with a guest.
  GDM::UserName() = {"Ace", "Ace"};
  // Both entries now equal the player's name, so no catalogue draw can succeed and an endless
  // retry would hang here.
  GDM::SetPlayerName("Ace");
  for (int i = 0; i < 50; ++i) EXPECT_NE(FindPlayerPopUp::OpponentName(), "Ace");
}

TEST_F(HomeTest, MatchingRevealsPaysTheFeeAsTheFirstCoinLandsAndLoadsTheMatch) {
  store_->SetString("PlayerName", "Ace");
  Start("Home");
  const int cash = GDM::Cash();
  Click("MainCanvas/Home/Match");
  ASSERT_EQ(Top(), "MultiPlayerFind");
  auto* popup = data::GeneralDataManager::ActivePopUpObj()->GetComponent<FindPlayerPopUp>();
  const double opened = Now();
  Frames(1);
  ASSERT_EQ(Events("opponent").size(), 1u);
  EXPECT_EQ(Events("opponent")[0]["name"], Gm().OpponentName);
  EXPECT_FALSE(popup->opponentNameText->gameObject().activeSelf()) << "hidden during the roll";
  EXPECT_EQ(popup->playerCash->text(), "100");
  // The reveal, then the pot: the fee is paid as the first coin lands.
  ASSERT_TRUE(RunUntil([&] { return popup->opponentNameText->gameObject().activeSelf(); }, 3.0f));
  // The pot's start is computed, not observed. The fee is thus due about 3.55 s after opening and
  // the full pot at about 3.95 s, just before the earliest scene change.
  const double pot_started = opened + 2.5;
  ASSERT_TRUE(RunUntil([&] { return GDM::Cash() != cash; }, 3.0f));
  EXPECT_EQ(GDM::Cash(), cash - 100);
  EXPECT_NEAR(Now() - pot_started, 1.05, 0.05);
  EXPECT_EQ(popup->totalCash->text(), "100");
  ASSERT_TRUE(RunUntil([&] { return popup->totalCash->text() == "200"; }, 1.0f));
  EXPECT_NEAR(Now() - pot_started, 1.45, 0.05);
  EXPECT_EQ(GDM::Cash(), cash - 100) << "the opponent's stake costs the player nothing";
  // The match scene after 4 or 5 s (and 0.1 s inside the scene controller).
  ASSERT_TRUE(RunUntil([this] { return Events("scene").back()["name"] == "GamePlayMO"; }, 6.0f));
  const double waited = Events("scene").back()["t"].get<double>() - opened;
  EXPECT_TRUE(std::abs(waited - 4.1) < 0.05 || std::abs(waited - 5.1) < 0.05) << waited;
  // The popup and screen changes are checked one frame after the scene event, not at the event
  // itself.
  Frames(1);
  EXPECT_TRUE(PopupObjects().empty()) << "the popup closed once the match loaded";
  EXPECT_FALSE(Gm().homeScreen->activeSelf());
  EXPECT_EQ(Events("screen").back()["name"], "Empty");
}

}  // namespace
}  // namespace lb::test
