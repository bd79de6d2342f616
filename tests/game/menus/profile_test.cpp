// The profile: the name rules as one table, the field's limit in code points, saving with and
// without changes, the chooser's check mark after picking without saving, and the back key's two
// steps.
#include <gtest/gtest.h>

#include "engine/core/utf8.h"
#include "engine/ui/input_field.h"
#include "game/menus/home_screen.h"
#include "game/menus/player_name_rules.h"
#include "game/menus/profile_pop_up.h"
#include "tests/game/menus/menu_fixture.h"

namespace lb::test {
namespace {

using GDM = data::GeneralDataManager;

// Checks the name rules on their own first, then the profile popup that applies them, using real
// clicks and key events. An edit goes from the input field through the rules into _inputName, and
// only Save carries it on to the player data, the home screen and a profile event. Avatar picks
// take a similar path: SpIndex and the large picture change at once, while the stored index waits
// for Save. Each popup case calls Open first, which starts the home scene with the name Ace
// already stored.
TEST(PlayerNameRules, LettersOfAnyAlphabetAndDecimalDigitsPassAndNothingElse) {
  struct Case {
    const char* name;
    PlayerNameCheck check;
  };
  // Names are written as UTF-8 bytes. A hex escape runs on through every following hex digit, so
  // the 7 after the two Japanese letters needs a string piece of its own.
  const Case cases[] = {
      {"Ace7", PlayerNameCheck::kValid},
      {"", PlayerNameCheck::kEmpty},
      {"Ace Bowler", PlayerNameCheck::kNotLetterOrDigit},
      {"Zo\xC3\xAB", PlayerNameCheck::kValid},                        // Zoë
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", PlayerNameCheck::kValid},  // Иван
      {"\xE5\xA4\xAA\xE9\x83\x8E"
       "7",
       PlayerNameCheck::kValid},                              // 太郎7
      {"\xD9\xA1\xD9\xA2\xD9\xA3", PlayerNameCheck::kValid},  // Arabic-Indic digits
      {"ace.bowler", PlayerNameCheck::kNotLetterOrDigit},
      {"under_score", PlayerNameCheck::kNotLetterOrDigit},
      {"\xF0\x9F\x8E\xB3", PlayerNameCheck::kNotLetterOrDigit},  // a bowling emoji
      {"\xE2\x85\xA0", PlayerNameCheck::kNotLetterOrDigit},      // a Roman numeral, not Nd
      {"Ace\xFF", PlayerNameCheck::kNotLetterOrDigit},           // a bad byte
  };
  // EXPECT lets the remaining rows run after a failure, and the streamed name tells which row it
  // was.
  for (const Case& c : cases) EXPECT_EQ(CheckPlayerName(c.name), c.check) << c.name;
  EXPECT_EQ(PlayerNameMessage(PlayerNameCheck::kEmpty), "User name must not empty");
  EXPECT_EQ(PlayerNameMessage(PlayerNameCheck::kNotLetterOrDigit),
            "Please use only letter(a-z) and digit(0-9)");
}

class ProfileTest : public MenuFixture {
 protected:
  // Stored before Start loads the home scene, so the player isn't taken for a first run, whose
  // profile popup would open by itself.
  ProfileTest() { store_->SetString("PlayerName", "Ace"); }

  // Widget paths follow the object hierarchy, so renaming or moving the panel breaks every
  // ClickIn.
  static constexpr const char* kPanel = "MainCanvas/Popups/ProfilePopUp/Panel/";

  // Uses EXPECT because ASSERT can't be used in a function that returns a value. The reference is
  // good only while the popup object lives, so don't use it after a save or close.
  ProfilePopUp& Open() {
    Start("Home");
    Click("MainCanvas/Home/Profile");
    EXPECT_EQ(Top(), "ProfilePopUp");
    return *engine_->world().FindObjectOfType<ProfilePopUp>();
  }
  void ClickIn(const std::string& widget) { Click(kPanel + widget); }
  // Focuses the name field, clears it and types `text`, then ends the edit with return.
  void TypeName(ProfilePopUp& popup, const std::string& text) {
    ClickIn("Name");
    // Without focus the events below would not reach the field. A failure here leaves only
    // TypeName; the calling test carries on.
    ASSERT_TRUE(popup.inputBaseTxt->isFocused());
    // One backspace removes one code point, not one byte: "Zöran" needs 5, though it takes 6
    // bytes. The length is read before the events are queued, since they take effect only when the
    // frame runs.
    const size_t length = CountCodePoints(popup.inputBaseTxt->text());
    for (size_t i = 0; i < length; ++i) input_.Push({InputEventKind::kBackspace, {}, {}});
    if (!text.empty()) input_.Push({InputEventKind::kText, {}, text});
    input_.Push({InputEventKind::kReturn, {}, {}});
    Frames(1);
  }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (const Json& t : Events("toast")) texts.push_back(t["text"]);
    return texts;
  }
  // Returns every marked index, not just the first, so comparing with a list of one also proves
  // that the old mark was removed. Each child must carry a ProfileScrollItem.
  static std::vector<int> CheckMarks(const ProfilePopUp& popup) {
    std::vector<int> marked;
    for (GameObject* child : popup.scrollItemParent->children()) {
      auto* cell = child->GetComponent<ProfileScrollItem>();
      if (cell->checkMark->activeSelf()) marked.push_back(cell->myIndex());
    }
    return marked;
  }
};

TEST_F(ProfileTest, AnInvalidNameKeepsThePreviousValidOneAndSaveStoresThat) {
  ProfilePopUp& popup = Open();
  EXPECT_EQ(popup.inputBaseTxt->text(), "Ace");
  // The space makes this name invalid, so the toast appears and _inputName stays at Ace.
  TypeName(popup, "Lane Master");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Please use only letter(a-z) and digit(0-9)"});
  EXPECT_EQ(popup._inputName, "Ace");
  TypeName(popup, "Z\xC3\xB6ran");  // Zöran
  EXPECT_EQ(popup._inputName, "Z\xC3\xB6ran");
  TypeName(popup, "");
  EXPECT_EQ(Toasts().back(), "User name must not empty");
  // The empty edit is refused too, and the fallback is now the last accepted name, no longer the
  // stored Ace.
  EXPECT_EQ(popup._inputName, "Z\xC3\xB6ran");
  ClickIn("Save");
  EXPECT_EQ(GDM::PlayerName(), "Z\xC3\xB6ran") << "the last valid name";
  EXPECT_EQ(Toasts().back(), "Profile Saved!");
  EXPECT_TRUE(Stack().empty());
  ASSERT_EQ(Events("profile").size(), 1u);
  EXPECT_EQ(Events("profile")[0]["name"], "Z\xC3\xB6ran");
  EXPECT_EQ(Gm().homeScreen->GetComponent<HomeScreen>()->playerName->text(), "Z\xC3\xB6ran");
}

TEST_F(ProfileTest, TheFieldTakesSixteenCodePoints) {
  ProfilePopUp& popup = Open();
  // Twenty two-byte letters: the field keeps the first sixteen letters, not sixteen bytes.
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "\xC3\x85";  // Å
  TypeName(popup, twenty);
  EXPECT_EQ(CountCodePoints(popup.inputBaseTxt->text()), 16u);
  // Sixteen letters of two bytes each make 32 bytes. A limit counted in bytes would have kept only
  // eight of them.
  EXPECT_EQ(popup.inputBaseTxt->text().size(), 32u);
  EXPECT_EQ(popup._inputName, popup.inputBaseTxt->text());
}

TEST_F(ProfileTest, SavingWithNothingChangedJustCloses) {
  ProfilePopUp& popup = Open();
  // The name is really typed again, so Save must compare values and not merely note that an edit
  // took place.
  TypeName(popup, "Ace");
  ClickIn("Save");
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(Toasts().empty());
  EXPECT_TRUE(Events("profile").empty());
}

TEST_F(ProfileTest, AnAvatarPickedButNotSavedLeavesTheCheckMarkOnTheSavedOne) {
  ProfilePopUp& popup = Open();
  const size_t avatars = GDM::ProfileSprite().size();
  // The test picks index 3, which needs at least four avatars.
  ASSERT_GE(avatars, 4u);
  ClickIn("Edit");
  EXPECT_TRUE(popup.avtarPopup->activeSelf());
  EXPECT_EQ(popup.scrollItemParent->children().size(), avatars) << "a cell per avatar";
  EXPECT_EQ(popup.scrollItemParent->GetChild(3)->name(), "Item_3");
  EXPECT_EQ(CheckMarks(popup), std::vector<int>{0});
  ClickIn("Avatars/Grid/Content/Item_3");
  EXPECT_EQ(popup.SpIndex, 3);
  EXPECT_EQ(CheckMarks(popup), std::vector<int>{3});
  EXPECT_EQ(popup.profileImg->sprite(), GDM::ProfileSprite()[3]);
  ClickIn("Avatars/Done");
  // Done only closes the chooser; the picture keeps the pick, but nothing is stored yet.
  EXPECT_FALSE(popup.avtarPopup->activeSelf());
  EXPECT_EQ(popup.profileImg->sprite(), GDM::ProfileSprite()[3]);
  // Reopened: the saved avatar is marked, the large picture keeps the picked one.
  ClickIn("Edit");
  EXPECT_EQ(popup.scrollItemParent->children().size(), avatars) << "made once";
  EXPECT_EQ(CheckMarks(popup), std::vector<int>{0});
  EXPECT_EQ(popup.profileImg->sprite(), GDM::ProfileSprite()[3]);
  // The back key closes the chooser first, then the popup, dropping the pick.
  PressBack();
  EXPECT_FALSE(popup.avtarPopup->activeSelf());
  EXPECT_EQ(Top(), "ProfilePopUp");
  PressBack();
  EXPECT_TRUE(Stack().empty());
  // The stored index never moved from 0, although SpIndex had reached 3.
  EXPECT_EQ(GDM::PlayerSpriteIndex(), 0);
}

TEST_F(ProfileTest, ChangingOnlyTheAvatarSavesItAndTheHomeScreenShowsIt) {
  Open();
  ClickIn("Edit");
  ClickIn("Avatars/Grid/Content/Item_5");
  ClickIn("Avatars/Done");
  ClickIn("Save");
  EXPECT_EQ(GDM::PlayerSpriteIndex(), 5);
  EXPECT_EQ(GDM::PlayerName(), "Ace");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Profile Saved!"});
  // The home screen shows the new picture without a scene reload, so saving itself must refresh
  // it.
  EXPECT_EQ(Gm().homeScreen->GetComponent<HomeScreen>()->profileImage->sprite(),
            GDM::ProfileSprite()[5]);
  // Changing the avatar alone still counts as a change and gives exactly one event, unlike a save
  // with nothing changed.
  ASSERT_EQ(Events("profile").size(), 1u);
  EXPECT_EQ(Events("profile")[0]["avatar"], 5);
}

}  // namespace
}  // namespace lb::test
