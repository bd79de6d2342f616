// The settings and the small dialogs: the two switches in both settings popups, the support
// e-mail's escaping, sharing, the privacy page, rating, quitting from the back key's popup, and
// giving up during the opponent's turn.
#include <gtest/gtest.h>

#include "build_settings.h"
#include "engine/platform/fake_application_services.h"
#include "engine/platform/fake_sharing.h"
#include "engine/platform/services.h"
#include "game/audio/sound_manager.h"
#include "game/lane/bowling_ball_automatic_throw.h"
#include "game/menus/game_play_setting_pop_up.h"
#include "game/menus/setting_pop_up.h"
#include "game/menus/support_links.h"
#include "tests/game/lane/ball_ready.h"
#include "tests/game/menus/menu_fixture.h"

namespace lb::test {
namespace {

using audio::SoundManager;
using GDM = data::GeneralDataManager;

// Form encoding would write a space as a plus, but a mail address link takes a plus literally and
// the subject would show it. So spaces become %20, and a real plus in the name becomes %2B, as in
// "Lane%2BBlitz".
TEST(SupportMail, EverySpaceOfTheSubjectIsPercentTwentyAndAPlusIsEscaped) {
  EXPECT_EQ(SupportMailUrl("help@example.com", "Lane Blitz", "Android", "1.2.0"),
            "mailto:help@example.com?subject=Lane%20Blitz%20Android%20Support%20V1.2.0&body=");
  EXPECT_EQ(SupportMailUrl("help@example.com", "Lane+Blitz", "iOS", "2"),
            "mailto:help@example.com?subject=Lane%2BBlitz%20iOS%20Support%20V2&body=");
}

// Puts fakes in place of the platform's application and sharing services, so opened links, quit
// calls and shared texts are recorded and can be compared. They are registered in the constructor,
// before any scene starts.
class SettingsTest : public MenuFixture {
 protected:
  SettingsTest() {
    store_->SetString("PlayerName", "Ace");
    Services::SetApp(&app_);
    Services::SetSharing(&sharing_);
  }

  static constexpr const char* kPanel = "MainCanvas/Popups/SettingPopUp/Panel/";

  void OpenHomeSettings() {
    Start("Home");
    Click("MainCanvas/Home/Settings");
    ASSERT_EQ(Top(), "SettingPopUp");
  }
  // Returns the toasts traced so far, not just the newest, so a caller compares the count before
  // and after a click.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (const Json& t : Events("toast")) texts.push_back(t["text"]);
    return texts;
  }

  FakeApplicationServices app_;
  FakeSharing sharing_;
};

// Runs the same clicks on both popups: sound off, vibration off, sound on, vibration on. Each pass
// ends with both switches on again, which is the state the next pass expects to find.
TEST_F(SettingsTest, BothSettingsPopupsFlipTheSwitchesAndShowTheirState) {
  struct Case {
    const char* scene;
    const char* panel;
  };
  const Case cases[] = {{"Home", "MainCanvas/Popups/SettingPopUp/Panel/"},
                        {"GamePlaySF", "MainCanvas/Popups/GamePlaySetting/Panel/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Start(c.scene);
    // Clears whatever the scene opened by itself, so the popup under test is the only one.
    Gm().HideAllPopUp();
    Gm().Show_Popup(std::string(c.scene) == "Home" ? Popup::SettingPopUp : Popup::GamePlaySetting,
                    true);
    Frames(1);
    GameObject* popup = GDM::ActivePopUpObj().get();
    ASSERT_NE(popup, nullptr);
    // In each pass one of these two pointers is null, as the popup carries only one of the
    // components. The choices below therefore test home before reading from either.
    SettingSwitches<Component>* home = popup->GetComponent<SettingPopUp>();
    auto* lane = popup->GetComponent<GamePlaySettingPopUp>();
    const ui::Sprite on = home != nullptr ? home->toggleOn : lane->toggleOn;
    const ui::Sprite off = home != nullptr ? home->toggleOff : lane->toggleOff;
    ui::Image* sound = home != nullptr ? home->soundImage.get() : lane->soundImage.get();
    ui::Image* vibration =
        home != nullptr ? home->vibrationImage.get() : lane->vibrationImage.get();
    // If both pictures were the same, the checks of the switches' state could not fail.
    ASSERT_FALSE(on == off);
    EXPECT_EQ(sound->sprite(), on) << "a fresh install has both on";
    EXPECT_EQ(vibration->sprite(), on);
    // The trace may already hold the events of the earlier pass, so the four new ones are counted
    // from here.
    const size_t traced = Events("setting").size();
    Click(std::string(c.panel) + "Sound/Switch");
    EXPECT_FALSE(SoundManager::IsSoundEffectsOn());
    // The default is 1, so a 0 proves that the switch was really written to the store.
    EXPECT_EQ(store_->GetInt("IsSoundEffectsOn", 1), 0);
    EXPECT_EQ(sound->sprite(), off);
    EXPECT_EQ(vibration->sprite(), on);
    Click(std::string(c.panel) + "Vibration/Switch");
    EXPECT_FALSE(SoundManager::IsVibrationOn());
    EXPECT_EQ(vibration->sprite(), off);
    Click(std::string(c.panel) + "Sound/Switch");
    Click(std::string(c.panel) + "Vibration/Switch");
    EXPECT_TRUE(SoundManager::IsSoundEffectsOn());
    EXPECT_TRUE(SoundManager::IsVibrationOn());
    EXPECT_EQ(sound->sprite(), on);
    const std::vector<Json> settings = Events("setting");
    // One event per click. The entry at traced + 3 is therefore the last click, vibration turned
    // on again.
    ASSERT_EQ(settings.size(), traced + 4);
    EXPECT_EQ(settings[traced]["key"], "IsSoundEffectsOn");
    EXPECT_EQ(settings[traced]["value"], false);
    EXPECT_EQ(settings[traced + 1]["key"], "IsVibrationOn");
    EXPECT_EQ(settings[traced + 3]["value"], true);
  }
}

TEST_F(SettingsTest, TheLinksGoToThePlatformsHandlerAsBuilt) {
  OpenHomeSettings();
  Click(std::string(kPanel) + "Contact");
  Click(std::string(kPanel) + "Privacy");
  Click(std::string(kPanel) + "Rate");
  ASSERT_EQ(app_.opened_urls.size(), 3u);
  // The link is compared in full, with the address and version of this build, so the escaping is
  // checked on the real values too.
  EXPECT_EQ(app_.opened_urls[0], "mailto:" + std::string(build::kSupportEmail) +
                                     "?subject=Lane%20Blitz%20Android%20Support%20V" +
                                     BuildVersion() + "&body=");
  EXPECT_EQ(app_.opened_urls[0].find('+'), std::string::npos);
  EXPECT_EQ(app_.opened_urls[1], build::kPrivacyPolicyUrl);
  EXPECT_EQ(app_.opened_urls[2], std::string(build::kAndroidStorePagePrefix) + kPackageId);
  EXPECT_TRUE(GDM::UserGiveRating()) << "rated while online";
  EXPECT_EQ(Top(), "SettingPopUp") << "the settings stay open";
}

TEST_F(SettingsTest, SharingOffersTheStoreLinksAndSaysWhatBecameOfThem) {
  // An empty toast means that none may appear: when the share sheet is shown, the player already
  // sees what happened.
  const struct {
    ShareOutcome outcome;
    const char* toast;
  } cases[] = {{ShareOutcome::kSheetShown, ""},
               {ShareOutcome::kCopied, "Copied to clipboard!"},
               {ShareOutcome::kFailed, "Share Not Available!"}};
  OpenHomeSettings();
  for (const auto& c : cases) {
    sharing_.outcome = c.outcome;
    const size_t toasts = Toasts().size();
    Click(std::string(kPanel) + "Share");
    // An unchanged count reads as "no toast", so a message left from an earlier case is not
    // mistaken for a new one.
    EXPECT_EQ(Toasts().size() == toasts ? "" : Toasts().back(), c.toast);
  }
  // The text is handed over in each case, whatever the outcome.
  ASSERT_EQ(sharing_.shared.size(), 3u);
  const std::string android = std::string(build::kAndroidStorePagePrefix) + kPackageId;
  EXPECT_EQ(sharing_.shared[0].text, ShareMessage(android, build::kIOSStorePage));
  // Checks the layout on its own, as the comparison above uses the same function that builds the
  // message.
  EXPECT_NE(sharing_.shared[0].text.find("\n\nAndroid : " + android + "\n\nIPhone : "),
            std::string::npos);
  EXPECT_EQ(sharing_.shared[0].title, "Share your high score");
  ASSERT_EQ(Events("share").size(), 3u);
  EXPECT_EQ(Events("share")[0]["text"], sharing_.shared[0].text);
}

TEST_F(SettingsTest, TheRatingPopupRatesAndClosesOrJustCloses) {
  Start("Home");
  Gm().Show_Popup(Popup::RateUsPopUp, true);
  Click("MainCanvas/Popups/RateUsPopUp/Panel/Close");
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(app_.opened_urls.empty());
  // Offline, the store page is still opened and the popup still closes, but the rating is not
  // recorded.
  app_.reachability = NetworkReachability::kNotReachable;
  Gm().Show_Popup(Popup::RateUsPopUp, true);
  Click("MainCanvas/Popups/RateUsPopUp/Panel/Rate");
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(app_.opened_urls.size(), 1u);
  EXPECT_FALSE(GDM::UserGiveRating()) << "offline, the rating does not count";
}

TEST_F(SettingsTest, TheQuitPopupSavesAndQuitsOnYesAndClosesOnNo) {
  Start("Home");
  PressBack();
  ASSERT_EQ(Top(), "ExitPopUp");
  Click("MainCanvas/Popups/ExitPopUp/Panel/No");
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(app_.quit_calls, 0);
  PressBack();
  GDM::PurchaseBall().push_back(4);  // changed in memory only
  Click("MainCanvas/Popups/ExitPopUp/Panel/Yes");
  EXPECT_EQ(app_.quit_calls, 1);
  // A fresh record holds ball 0, so adding 4 in memory must be stored as [0,4]. Quitting without
  // saving would lose the 4.
  EXPECT_EQ(store_->GetString("PurchaseBall"), "[0,4]") << "the record is written first";
}

TEST_F(SettingsTest, GivingUpDuringTheOpponentsTurnStopsItsThrowAndGoesHome) {
  Start("GamePlayMO");
  ASSERT_TRUE(RunUntil(BallReadyPickingIfOffered, 12.0f));
  // Puts the lane in the opponent's turn by hand and starts its throw, so the player's turn need
  // not be played first.
  GamePlayManager::IsBallThrowAutomatic = true;
  Bowling_BallAutomaticThrow::Instance()->ThrowBallAutomatic();
  Seconds(4.0f);  // the opponent slides, turns and swings
  // Nothing has been thrown yet, so giving up below happens while the throw is still being
  // prepared.
  ASSERT_TRUE(Events("throw").empty());
  const int cash = GDM::Cash();
  PressBack();
  ASSERT_EQ(Top(), "GamePlaySetting");
  Click("MainCanvas/Popups/GamePlaySetting/Panel/GiveUp");
  EXPECT_TRUE(Stack().empty());
  // Under the loading cover the opponent's ball holds still: nothing of its throw goes on.
  const Ref<BallController> ball(BallController::Inst());
  ASSERT_NE(ball.get(), nullptr);
  const Vec3 position = ball->transform().position();
  const Quat rotation = ball->transform().rotation();
  // Short enough to stay under the loading cover, before the lane is replaced.
  Seconds(0.4f);
  ASSERT_NE(ball.get(), nullptr) << "the lane is still there";
  // (The resting body may settle by a hair; the opponent's moves are whole units and degrees.)
  EXPECT_LT(glm::length(ball->transform().position() - position), 0.05f);
  // The dot product of two unit quaternions is the cosine of half the angle between them, so half
  // a degree gives cos(0.25°). The absolute value is needed because q and -q are the same
  // rotation.
  EXPECT_GT(std::abs(glm::dot(ball->transform().rotation(), rotation)),
            std::cos(0.5f * kDegToRad / 2.0f))
      << "turned by less than half a degree";
  ASSERT_FALSE(Events("scene_request").empty());
  EXPECT_EQ(Events("scene_request").back()["name"], "Home");
  ASSERT_TRUE(RunUntil([this] { return Events("scene").back()["name"] == "Home"; }, 5.0f));
  // Gives anything left of the throw time to show itself after the scene has changed.
  Seconds(8.0f);
  EXPECT_TRUE(Events("throw").empty()) << "the opponent never threw";
  EXPECT_TRUE(Gm().homeScreen->activeSelf());
  EXPECT_EQ(GDM::Cash(), cash) << "no refund, no result";
  // The flag is static and would otherwise carry over into the next test.
  GamePlayManager::IsBallThrowAutomatic = false;
}

}  // namespace
}  // namespace lb::test
