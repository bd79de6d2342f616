// Navigation: the popup stack and its invariant, the back key in every situation of its table,
// toasts replacing each other, the loading cover's timeline and the launch's splash.
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/clock.h"
#include "game/flow/scene_controller.h"
#include "game/lane/game_play_controller.h"
#include "game/menus/find_player_pop_up.h"
#include "tests/game/menus/menu_fixture.h"

namespace lb::test {
namespace {

using Scene = flow::Scene;

// Exercises the game manager's popup stack, the back key, toasts and the scene controller by
// calling them directly, then letting frames run. The stack of popup values and the popup objects
// under their parent are checked separately, because they can drift apart when an object is
// destroyed from outside. Most cases begin with Start, which sets the current scene by hand and
// fills empty popup templates; the launch case loads its scene directly to follow the real path.
// Timelines are measured with Now() and the "t" of scene events.
double Now() {
  return Clock::Current().gameTime();
}

class NavigationTest : public MenuFixture {};

TEST_F(NavigationTest, TheStackHoldsEachValueOnceInTheOrderOfThePopupObjects) {
  Start("Home");
  // With true the new popup replaces the top one, with false it opens above it. On an empty stack
  // there is nothing to replace.
  Gm().Show_Popup(Popup::Themes, true);
  Gm().Show_Popup(Popup::ShopPopUp, false);  // the shop opens on top
  Gm().Show_Popup(Popup::Themes, false);     // already open: ignored, no second copy
  EXPECT_EQ(Stack(), (std::vector<Popup>{Popup::Themes, Popup::ShopPopUp}));
  EXPECT_EQ(PopupObjects(), (std::vector<std::string>{"Themes", "ShopPopUp"}));
  EXPECT_EQ(Top(), "ShopPopUp");
  Gm().Hide_Popup();
  EXPECT_EQ(Stack(), std::vector<Popup>{Popup::Themes});
  EXPECT_EQ(Top(), "Themes") << "the one below is the top again";
  Gm().Show_Popup(Popup::DailySpin, true);  // replaces the top popup
  EXPECT_EQ(PopupObjects(), std::vector<std::string>{"DailySpin"});
  // A popup destroyed some other way leaves its value behind; a close with nothing active resets.
  engine_->world().DestroyImmediate(data::GeneralDataManager::ActivePopUpObj().get());
  // DailySpin is still in the stack although its object is gone, so this call is taken as a
  // duplicate and opens nothing until Hide_Popup clears the value.
  Gm().Show_Popup(Popup::DailySpin, true);
  EXPECT_TRUE(PopupObjects().empty()) << "its value still blocks it";
  Gm().Hide_Popup();
  EXPECT_TRUE(Stack().empty());
  Gm().Show_Popup(Popup::DailySpin, true);
  EXPECT_EQ(PopupObjects(), std::vector<std::string>{"DailySpin"});
  // Four calls really opened something: Themes, ShopPopUp and DailySpin twice. The two ignored
  // ones don't count towards this minimum.
  ASSERT_GE(Events("popup").size(), 4u);
  EXPECT_EQ(Events("popup")[0]["open"], "Themes");
}

TEST_F(NavigationTest, APopupWithoutATemplateWarnsAndChangesNothing) {
  Start("Home");
  Gm().Show_Popup(Popup::Themes, true);
  Gm().popupTemplates[static_cast<size_t>(Popup::Reward)].clear();
  // Asking for a replacement is the harder case: the missing template must be noticed before the
  // top popup is closed, or Themes would be lost.
  Gm().Show_Popup(Popup::Reward, true);
  EXPECT_EQ(Stack(), std::vector<Popup>{Popup::Themes}) << "the open popup stays";
  EXPECT_EQ(PopupObjects(), std::vector<std::string>{"Themes"});
}

// What the back key does, situation by situation.
TEST_F(NavigationTest, TheBackKeyDoesWhatItsTableSays) {
  // The set-up runs after the scene is loaded and the popups are cleared, just before the single
  // key press. The expected objects are listed in child order, bottom first.
  struct Case {
    const char* situation;
    const char* scene;
    std::function<void(GameManager&)> set_up;
    std::vector<std::string> popups_after;  // the popup objects after one press
    bool home_shown_after;
  };
  const Case cases[] = {
      {"home, nothing open: the quit popup", "Home", [](GameManager&) {}, {"ExitPopUp"}, true},
      {"home, the quit popup open: it closes",
       "Home",
       [](GameManager& gm) { gm.Show_Popup(Popup::ExitPopUp, true); },
       {},
       true},
      {"home, a stack without an object: nothing",
       "Home",
       [](GameManager&) { Stack().push_back(Popup::Themes); },
       {},
       true},
      {"a result popup: nothing",
       "GamePlaySF",
       [](GameManager& gm) { gm.Show_Popup(Popup::LevelCompleteSinglePlayer, true); },
       {"LevelCompleteSinglePlayer"},
       false},
      {"the lane, nothing open: the in-game settings",
       "GamePlaySF",
       [](GameManager&) {},
       {"GamePlaySetting"},
       false},
      {"the lane, the in-game settings open: they close",
       "GamePlayMO",
       [](GameManager& gm) { gm.Show_Popup(Popup::GamePlaySetting, true); },
       {},
       false},
      {"matching from home: the home screen",
       "Home",
       [](GameManager& gm) {
         gm.Show_Popup(Popup::MultiPlayerFind, true);
         // The popup is opened directly and not through the match button, so the home screen has
         // to be hidden by hand for its return to prove anything.
         gm.homeScreen->SetActive(false);
       },
       {},
       true},
      {"the loading cover on: nothing",
       "Home",
       [](GameManager& gm) {
         gm.Show_Popup(Popup::ExitPopUp, true);
         gm.loadingPanel->SetActive(true);
       },
       {"ExitPopUp"},
       true},
      {"the ad-wait cover on: nothing",
       "Home",
       [](GameManager& gm) { gm.adLoaderPanel->SetActive(true); },
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    Start(c.scene);
    Gm().HideAllPopUp();
    // HideAllPopUp comes first, then the list is emptied outright, since one row pushes a value
    // that has no object behind it.
    Stack().clear();
    // All rows share one running game. A cover left on by an earlier row would swallow the next
    // key press.
    Gm().loadingPanel->SetActive(false);
    c.set_up(Gm());
    PressBack();
    EXPECT_EQ(PopupObjects(), c.popups_after);
    EXPECT_EQ(Gm().homeScreen->activeSelf(), c.home_shown_after);
  }
}

TEST_F(NavigationTest, TheBackKeyOnMatchingOverTheMatchGoesHome) {
  Start("GamePlayMO");
  Gm().Show_Popup(Popup::MultiPlayerFind, true);
  PressBack();
  // Calling back() on an empty list is undefined, so the test must stop here if no request was
  // made.
  ASSERT_FALSE(Events("scene_request").empty());
  EXPECT_EQ(Events("scene_request").back()["name"], "Home");
  EXPECT_TRUE(Events("scene_request").back()["cover"].get<bool>());
  ASSERT_TRUE(RunUntil(
      [this] { return !Events("scene").empty() && Events("scene").back()["name"] == "Home"; },
      3.0f));
  Frames(1);
  EXPECT_TRUE(Gm().homeScreen->activeInHierarchy()) << "the home screen shows again";
  EXPECT_TRUE(PopupObjects().empty());
}

TEST_F(NavigationTest, ANewToastReplacesTheOldOneWhichLivesTwoPointOneSeconds) {
  Start("Home");
  Gm().MakeToast("Not Enough Cash!");
  // Keeps a reference to the first toast before _toast moves on to the second; it turns false once
  // its object is destroyed.
  const ObjectRef first = Gm()._toast;
  // Half a second is well under a toast's 2.1 s, so the first one can only vanish through being
  // replaced.
  Seconds(0.5f);
  Gm().MakeToast("Ad Not Available!");
  EXPECT_FALSE(first) << "the first toast goes at once";
  const ObjectRef second = Gm()._toast;
  const double shown = Now();
  ASSERT_TRUE(RunUntil([&] { return !second; }, 3.0f));
  EXPECT_NEAR(Now() - shown, 2.1, 0.05);
  ASSERT_EQ(Events("toast").size(), 2u);
  EXPECT_EQ(Events("toast")[1]["text"], "Ad Not Available!");
}

// With the cover: the switch under it at 0.7 s, the cover gone at 1.55 s. Without: 0.1 s.
TEST_F(NavigationTest, SceneChangesFollowTheirTimelines) {
  Start("Home");
  const double asked = Now();
  SceneController::Instance()->LoadScene(Scene::GamePlaySF);
  EXPECT_TRUE(Gm().loadingPanel->activeSelf());
  ASSERT_TRUE(RunUntil([this] { return Events("scene").back()["name"] == "GamePlaySF"; }, 2.0f));
  // The event's own time is used because RunUntil may return a little after the switch.
  EXPECT_NEAR(Events("scene").back()["t"].get<double>() - asked, 0.7, 0.04);
  ASSERT_TRUE(RunUntil([] { return !Gm().loadingPanel->activeSelf(); }, 2.0f));
  EXPECT_NEAR(Now() - asked, 1.55, 0.04);

  // The second change starts only after the first cover has gone, so the check for no cover below
  // isn't confused by a leftover.
  const double match_asked = Now();
  SceneController::Instance()->LoadGamePlay(Scene::GamePlayMO);
  EXPECT_FALSE(Gm().loadingPanel->activeSelf()) << "no cover";
  ASSERT_TRUE(RunUntil([this] { return Events("scene").back()["name"] == "GamePlayMO"; }, 1.0f));
  EXPECT_NEAR(Events("scene").back()["t"].get<double>() - match_asked, 0.1, 0.04);
  EXPECT_EQ(CurrentScene(), Scene::GamePlayMO);
}

TEST_F(NavigationTest, TheLaunchGoesHomeAfterSevenSecondsOfSplash) {
  LoadScene("Intro");
  ASSERT_TRUE(RunUntil([this] { return Events("scene").back()["name"] == "Home"; }, 8.0f));
  // Compared with 7.0 directly, without subtracting a start time, so this relies on the game clock
  // starting at zero with the launch.
  EXPECT_NEAR(Events("scene").back()["t"].get<double>(), 7.0, 0.04);
  EXPECT_TRUE(Gm().homeScreen->activeInHierarchy());
  EXPECT_EQ(CurrentScene(), Scene::Home);
}

}  // namespace
}  // namespace lb::test
