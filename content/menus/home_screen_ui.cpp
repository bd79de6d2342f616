// MainCanvas/Home: the home screen. The player's avatar and name (the profile button) at the top
// left, the game's title, the two ways to play as big buttons, the native ad's place
// (NativeAdParent) and a row of entries at the bottom.
#include <functional>

#include "content/menus/dialog_parts.h"
#include "content/menus/persistent_root_parts.h"
#include "content/ui_kit/ui_kit.h"
#include "content/ui_kit/ui_kit_art.h"
#include "engine/object/world.h"
#include "game/ads/ads_manager.h"
#include "game/flow/safe_area_panel.h"
#include "game/match/game_manager.h"
#include "game/menus/home_screen.h"

namespace lb::content {
namespace {

using namespace kit;

// Builds the profile button with an empty avatar and an empty name. It hands both to HomeScreen
// through profileImage and playerName, so the player's data is not read here.
void BuildProfileButton(World& w, GameObject* home_object, HomeScreen& home) {
  ui::Button& profile = KitButton(w, "Profile", home_object, {460, 150}, "", palette::kNightSoft);
  AnchorAt(ui::RectOf(profile.gameObject()), {0.0f, 1.0f}, {28.0f, -28.0f});
  GameObject* o = &profile.gameObject();
  ui::Image& avatar = ui::CreateImage(w, "Avatar", o, {118, 118});
  AnchorAt(avatar.rectTransform(), {0.0f, 0.5f}, {18.0f, 0.0f});
  // A press on the avatar must reach the button beneath it.
  avatar.SetRaycastTarget(false);
  avatar.SetPreserveAspect(true);
  ui::Text& name = Label(w, "Name", o, {300, 70}, "", 44);
  name.SetAlignment(ui::TextAnchor::kMiddleLeft);
  // A long name shrinks from 44 down to 28 to fit its 300 by 70 box.
  name.SetBestFit(true, 28, 44);
  AnchorAt(name.rectTransform(), {0.0f, 0.5f}, {150.0f, 14.0f});
  ui::Text& hint = Label(w, "Hint", o, {300, 44}, "Edit profile", 30, {0.75f, 0.8f, 1.0f, 1.0f});
  hint.SetAlignment(ui::TextAnchor::kMiddleLeft);
  AnchorAt(hint.rectTransform(), {0.0f, 0.5f}, {150.0f, -36.0f});
  home.profileImage = &avatar;
  home.playerName = &name;
  BindClick(profile, home, &HomeScreen::ProfileButtonClick);
}

// All three lines hang from the top edge, so they keep their distance from it on a taller screen,
// while the play buttons keep theirs from the centre.
void BuildTitle(World& w, GameObject* home_object) {
  ui::Text& lane = Label(w, "TitleTop", home_object, {1000, 170}, "LANE", 170, palette::kWhite);
  AnchorAt(lane.rectTransform(), {0.5f, 1.0f}, {0.0f, -300.0f});
  lane.SetOutline(5.0f, {0.02f, 0.03f, 0.12f, 0.9f});
  ui::Text& blitz =
      Label(w, "TitleBottom", home_object, {1000, 190}, "BLITZ", 200, palette::kOrange);
  AnchorAt(blitz.rectTransform(), {0.5f, 1.0f}, {0.0f, -450.0f});
  blitz.SetOutline(6.0f, {0.12f, 0.04f, 0.0f, 0.9f});
  ui::Text& tag = Label(w, "Tagline", home_object, {1000, 60}, "Three frames. One champion.", 42,
                        palette::kGold);
  AnchorAt(tag.rectTransform(), {0.5f, 1.0f}, {0.0f, -650.0f});
}

// Builds the two ways to play and binds each to its HomeScreen operation. The fee is a child of
// the match button, so it moves with it, and it only shows the amount: nothing is charged here.
void BuildPlayButtons(World& w, GameObject* home_object, HomeScreen& home) {
  ui::Button& practice =
      KitButton(w, "Practice", home_object, {780, 210}, "PRACTICE", palette::kOrange, 80);
  AnchorAt(ui::RectOf(practice.gameObject()), {0.5f, 0.5f}, {0.0f, -60.0f});
  BindClick(practice, home, &HomeScreen::SinglePlayer_Click);

  ui::Button& match = KitButton(w, "Match", home_object, {780, 210}, "MATCH", palette::kBlue, 80);
  AnchorAt(ui::RectOf(match.gameObject()), {0.5f, 0.5f}, {0.0f, -310.0f});
  BindClick(match, home, &HomeScreen::MultiplayerCpu_Click);
  // The entry fee, on the button's right.
  GameObject* fee = &ui::CreateRect(w, "Fee", &match.gameObject(), {170, 80}).gameObject();
  AnchorAt(ui::RectOf(*fee), {1.0f, 0.5f}, {-26.0f, 0.0f});
  ui::Image& coin = ui::CreateImage(w, "Coin", fee, {64, 64});
  if (!KitArt().coin.IsNone()) coin.SetSprite(KitArt().coin);
  coin.SetRaycastTarget(false);
  AnchorAt(coin.rectTransform(), {0.0f, 0.5f}, {0.0f, 0.0f});
  // The text comes from the game's own constant, so the fee shown follows a change of PlayAmount.
  // The amount starts 70 along, clear of the 64 wide coin, and its 100 fill the rest of the 170
  // wide row.
  ui::Text& amount = Label(w, "Amount", fee, {100, 70}, std::to_string(GameManager::PlayAmount), 44,
                           palette::kGold);
  AnchorAt(amount.rectTransform(), {0.0f, 0.5f}, {70.0f, 0.0f});
}

// Builds the bottom row from a table, so a new entry needs a line in the table and a new value for
// start.
void BuildEntries(World& w, GameObject* home_object, HomeScreen& home) {
  struct Entry {
    const char* name;
    const char* label;
    std::function<void(ui::Button&)> bind;
  };
  // The lambdas capture home by reference, which is fine because the loop below calls them before
  // this function returns. What outlives it is the listener, and BindClick gives that a Ref of its
  // own. The shop entry captures nothing and looks up the GameManager at the moment of the click.
  const Entry entries[] = {
      {"Settings", "SETTINGS",
       [&](ui::Button& b) { BindClick(b, home, &HomeScreen::SettingButtonClick); }},
      {"Catalogue", "THEMES",
       [&](ui::Button& b) { BindClick(b, home, &HomeScreen::Theme_Btn_Click); }},
      {"DailySpin", "DAILY\nSPIN",
       [&](ui::Button& b) { BindClick(b, home, &HomeScreen::Daily_Spin_Click); }},
      {"Shop", "FREE\nCASH",
       [](ui::Button& b) {
         b.onClick().AddListener([] {
           if (GameManager* gm = GameManager::Instance()) gm->Show_Shop_Screen();
         });
       }},
  };
  constexpr float kWidth = 225.0f, kGap = 25.0f;
  // Centres a row of four: the first button sits one and a half steps of 250 left of the middle,
  // which puts the centres at -375, -125, 125 and 375. With five entries the factor would have to
  // be -2.
  const float start = -1.5f * (kWidth + kGap);
  for (size_t i = 0; i < std::size(entries); ++i) {
    ui::Button& button = KitButton(w, entries[i].name, home_object, {kWidth, 190}, entries[i].label,
                                   palette::kNightSoft, 40);
    AnchorAt(ui::RectOf(button.gameObject()), {0.5f, 0.0f},
             {start + static_cast<float>(i) * (kWidth + kGap), 70.0f});
    entries[i].bind(button);
  }
}

// Where the native ad goes: between the play buttons and the entries.
void BuildNativeAdParent(World& w, GameObject* home_object) {
  // An empty rectangle with no image of its own. Its name is the AdsManager constant, so the two
  // cannot drift apart. The offset of 285 clears the entries, which start at 70 and are 190 high.
  ui::RectTransform& parent =
      ui::CreateRect(w, AdsManager::NativeAdParentName, home_object, {960, 250});
  AnchorAt(parent, {0.5f, 0.0f}, {0.0f, 285.0f});
}

}  // namespace

// Builds the whole screen under one full-size object. HomeScreen has to be added before the
// builders run, since they bind buttons to it and fill in its fields. SafeAreaPanel sits on the
// same object, the parent of everything else here.
void BuildHomeScreen(World& w, GameObject* canvas, GameManager& gm) {
  ui::RectTransform& rect = FullScreen(w, "Home", canvas);
  GameObject* home_object = &rect.gameObject();
  home_object->AddComponent<SafeAreaPanel>();
  auto* home = home_object->AddComponent<HomeScreen>();
  BuildProfileButton(w, home_object, *home);
  BuildTitle(w, home_object);
  BuildPlayButtons(w, home_object, *home);
  BuildEntries(w, home_object, *home);
  BuildNativeAdParent(w, home_object);
  gm.homeScreen = home_object->ref();
}

}  // namespace lb::content
