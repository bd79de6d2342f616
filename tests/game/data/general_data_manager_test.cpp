// The player data store: defaults, the legacy import, when owned items reach the store, cash,
// the rating link, damaged stored values, the catalogues and the single-instance rule.
#include "game/data/general_data_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/object/game_object.h"
#include "engine/platform/fake_application_services.h"
#include "engine/platform/services.h"
#include "engine/runtime/engine.h"
#include "engine/settings/settings_store.h"
#include "game/data/cash_display.h"
#include "game/data/owned_items.h"
#include "game/data/pause_handler.h"
#include "game/data/player_record_keys.h"
#include "game/data/resource_folders.h"

namespace lb::data {
namespace {

using GDM = GeneralDataManager;
// Checks the player data against an in-memory store, fake application services and a captured
// trace, all installed as globals by the fixture. Adding a manager loads the catalogues; its first
// frame runs Load_Data, which imports the legacy keys and reads the owned lists. Single values
// such as the cash and the chosen theme go straight to the store, while the owned lists are kept
// in memory and written together on pause, on quit or when an item is granted. The data is static
// and outlives a manager, so a test imitates a restart with ResetForTests followed by Load_Data on
// the same store.
constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the coin counter. It records the balance read at the moment of each redraw, so a
// redraw made before the new balance was set would show the old number.
class CountingCashDisplay : public Component, public CashDisplay {
 public:
  void Set_Coin_Text() override { shown.push_back(GDM::Cash()); }
  std::vector<int32_t> shown;
};

// Stands in for the match manager. Each call notes the pause flag together with the stored themes
// at that moment, which lets a test prove the order of being told and of saving.
class RecordingPauseHandler : public Component, public PauseHandler {
 public:
  void SaveAndLoadOnPause(bool pauseStatus) override {
    // What the store held for the owned themes when the match manager was told.
    calls.push_back({pauseStatus, SettingsStore::Current().GetString(keys::kPurchaseTheme)});
  }
  struct Call {
    bool paused;
    std::string stored_themes;
  };
  std::vector<Call> calls;
};

// The id makes pictures distinguishable: two pictures made with the same id compare equal, so a
// test can check which one a catalogue returned.
ui::Sprite Picture(uint32_t id) {
  return ui::Sprite::Whole(render::TextureHandle{id, 1}, Vec2(64.0f));
}

// Holds the world and the fakes for one test. The constructor points the global services at the
// members, and the destructor clears those pointers before the members are destroyed. The static
// data is reset at both ends, so no test sees what another one left.
class GeneralDataManagerTest : public ::testing::Test {
 protected:
  GeneralDataManagerTest() : store_(SettingsStore::OpenInMemory()) {
    GDM::ResetForTests();
    SettingsStore::SetCurrent(store_.get());
    Services::SetApp(&app_);
    Trace::SetCapture(&trace_);
    // Only warnings are kept. The sink captures this fixture, so the destructor has to remove it
    // before the fixture goes away.
    log_sink_ = log::AddSink([this](LogLevel level, std::string_view message) {
      if (level == LogLevel::kWarning) warnings_.emplace_back(message);
    });
  }
  ~GeneralDataManagerTest() override {
    log::RemoveSink(log_sink_);
    Trace::SetCapture(nullptr);
    Services::SetApp(nullptr);
    SettingsStore::SetCurrent(nullptr);
    GDM::ResetForTests();
  }

  // A small catalogue: 4 avatars, 3 names, 5 themes, 6 balls, 4 pins.
  void RegisterCatalogue() {
    // Avatars get ids from 100 and thumbnails from 200, so a sprite's id tells which group it came
    // from and its position there: avatar 2 is Picture(102).
    for (uint32_t i = 0; i < 4; ++i)
      resources_.Add<ui::Sprite>(folders::kProfileIcons, std::to_string(i),
                                 std::make_shared<ui::Sprite>(Picture(100 + i)));
    // The names are one text asset holding a JSON array, not one asset per name.
    resources_.Add<std::string>("", folders::kUserNameAsset,
                                std::make_shared<std::string>(R"(["Ann_1","Bo","Cy99"])"));
    // The counts set the valid range of each index: themes 0 to 4, balls 0 to 5, pins 0 to 3.
    const std::pair<const char*, uint32_t> kinds[] = {
        {folders::kThemeThumbs, 5}, {folders::kBallThumbs, 6}, {folders::kPinThumbs, 4}};
    for (const auto& [folder, count] : kinds) {
      for (uint32_t i = 0; i < count; ++i)
        resources_.Add<ui::Sprite>(folder, std::to_string(i),
                                   std::make_shared<ui::Sprite>(Picture(200 + i)));
    }
  }

  // Runs no frame, so the catalogues are loaded but the owned lists are still empty. Register
  // resources before calling this, or the manager finds none.
  GDM* MakeManager(std::string name = "GeneralDataManager") {
    return engine_.world().CreateObject(std::move(name))->AddComponent<GDM>();
  }
  // A manager past its first frame (Load_Data has run).
  GDM* StartedManager() {
    GDM* manager = MakeManager();
    Frame();
    return manager;
  }
  void Frame() { engine_.RunFrame(kFrame); }

  // Each entry is the balance after a change, not the amount of the change, in the order the
  // changes were made.
  std::vector<int32_t> TracedCash() const {
    std::vector<int32_t> out;
    for (const std::string& line : trace_) {
      const Json event = Json::parse(line);
      if (event["ev"] == "cash") out.push_back(event["cash"].get<int32_t>());
    }
    return out;
  }
  // Looks for a fragment, so tests depend on the key or asset named in a warning and not on its
  // full wording.
  bool Warned(std::string_view fragment) const {
    for (const std::string& w : warnings_)
      if (w.find(fragment) != std::string::npos) return true;
    return false;
  }

  Engine engine_;
  std::unique_ptr<SettingsStore> store_;
  FakeApplicationServices app_;
  Resources resources_;
  std::vector<std::string> trace_;
  std::vector<std::string> warnings_;
  int log_sink_ = 0;
};

TEST_F(GeneralDataManagerTest, FirstRunReadsEveryDefaultAndWritesNothingButTheFrameSettings) {
  // Without a catalogue the missing name list alone would log a warning and fail the last check.
  RegisterCatalogue();
  GDM* manager = StartedManager();
  EXPECT_EQ(GDM::Instance(), manager);
  EXPECT_EQ(GDM::Cash(), 300);
  EXPECT_EQ(GDM::PlayerName(), "");
  EXPECT_EQ(GDM::PlayerSpriteIndex(), 0);
  EXPECT_EQ(GDM::CurrentTheme(), 0);
  EXPECT_EQ(GDM::CurrentBall(), 0);
  EXPECT_EQ(GDM::CurrentPin(), 0);
  EXPECT_FALSE(GDM::IsTutorialPlayed());
  EXPECT_FALSE(GDM::UserGiveRating());
  EXPECT_FALSE(GDM::LastRateShowDate().has_value());
  // Item 0 of each kind is owned from the start, although nothing has been stored yet.
  EXPECT_EQ(GDM::PurchaseTheme(), std::vector<int32_t>{0});
  EXPECT_EQ(GDM::PurchaseBall(), std::vector<int32_t>{0});
  EXPECT_EQ(GDM::PurchasePin(), std::vector<int32_t>{0});
  EXPECT_EQ(GDM::CurrentScreen(), Screen::Home);
  EXPECT_FALSE(GDM::ActivePopUpObj());
  EXPECT_TRUE(manager->currentOpenedPopupList.empty());
  // The popup list and this flag belong to the manager object; the values above are static.
  EXPECT_FALSE(manager->testMode);
  // The sound switches' stored defaults (read by the sound manager) are "on".
  EXPECT_EQ(store_->GetInt(keys::kIsMusicOn, keys::kDefaultSoundSwitch), 1);
  // Nothing reached the store: the owned lists wait for SaveData.
  EXPECT_FALSE(store_->HasKey(keys::kPurchaseTheme));
  // The 300 is a default supplied on reading, so the key stays missing until the balance is first
  // changed.
  EXPECT_FALSE(store_->HasKey(keys::kCash));
  // First frame: multi-touch off and 1000 fps asked for.
  EXPECT_FALSE(app_.multi_touch_enabled);
  EXPECT_EQ(app_.frame_rate_requests, std::vector<int>{1000});
  EXPECT_EQ(manager->AndroidShareAndRateLink, std::string(kAndroidStorePagePrefix) + kPackageId);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(GeneralDataManagerTest, PropertiesWriteThroughAndReadBack) {
  RegisterCatalogue();
  StartedManager();
  // The name has a letter outside ASCII, so the round trip also shows that it is stored unaltered.
  GDM::SetPlayerName("Zoë");
  // The indices have to lie inside the registered catalogue, or they would read back as 0. Avatar
  // 3, theme 4 and ball 5 are the last valid ones.
  GDM::SetPlayerSpriteIndex(3);
  GDM::SetCurrentTheme(4);
  GDM::SetCurrentBall(5);
  GDM::SetCurrentPin(2);
  GDM::SetIsTutorialPlayed(true);
  const LocalDateTime when = LocalDateTime::FromParts(2026, 12, 24, 18, 30, 5);
  GDM::SetLastRateShowDate(when);
  EXPECT_EQ(store_->GetString(keys::kPlayerName), "Zoë");
  EXPECT_EQ(store_->GetInt(keys::kPlayerSpriteIndex), 3);
  EXPECT_EQ(GDM::CurrentTheme(), 4);
  EXPECT_EQ(GDM::CurrentBall(), 5);
  EXPECT_EQ(GDM::CurrentPin(), 2);
  EXPECT_EQ(store_->GetInt(keys::kIsTutorialPlayed), 1);
  EXPECT_TRUE(GDM::IsTutorialPlayed());
  // The date is stored as local time in text form, without a zone, and reading it back gives an
  // equal value.
  EXPECT_EQ(store_->GetString(keys::kLastRateShowDate), "2026-12-24T18:30:05");
  EXPECT_EQ(GDM::LastRateShowDate(), when);
  EXPECT_EQ(GDM::PlayerSprite(), &GDM::ProfileSprite()[3]);
  // A flag reads true only for a stored 1.
  store_->SetInt(keys::kIsTutorialPlayed, 2);
  EXPECT_FALSE(GDM::IsTutorialPlayed());
}

TEST_F(GeneralDataManagerTest, LegacyKeysAreImportedOnceAndDeleted) {
  store_->SetInt(keys::kLegacyCash, 1234);
  store_->SetString(keys::kLegacyPlayerName, "OldTimer");
  store_->SetInt(keys::kLegacyPlayerSpriteIndex, 2);
  RegisterCatalogue();
  // Created before the manager's first frame, so it is there when the import announces the new
  // balance.
  CountingCashDisplay* counter =
      engine_.world().CreateObject("Cash")->AddComponent<CountingCashDisplay>();
  StartedManager();
  EXPECT_EQ(GDM::Cash(), 1234);
  EXPECT_EQ(GDM::PlayerName(), "OldTimer");
  EXPECT_EQ(GDM::PlayerSpriteIndex(), 2);
  for (const char* key :
       {keys::kLegacyCash, keys::kLegacyPlayerName, keys::kLegacyPlayerSpriteIndex})
    EXPECT_FALSE(store_->HasKey(key)) << key;
  // The imported balance is announced like any other change, with one trace event and one redraw.
  EXPECT_EQ(TracedCash(), std::vector<int32_t>{1234});
  EXPECT_EQ(counter->shown, std::vector<int32_t>{1234});

  // The next launch: changes made since stay, nothing is imported again.
  GDM::SetCash(50);
  GDM::SetPlayerName("NewName");
  GDM::ResetForTests();
  GDM::Load_Data();
  EXPECT_EQ(GDM::Cash(), 50);
  EXPECT_EQ(GDM::PlayerName(), "NewName");
  EXPECT_EQ(GDM::PlayerSpriteIndex(), 2);
}

TEST_F(GeneralDataManagerTest, OnlyThePresentLegacyKeysAreImported) {
  store_->SetString(keys::kLegacyPlayerName, "JustAName");
  // A balance under the current key, with no old one beside it. It must survive the import of the
  // name.
  store_->SetInt(keys::kCash, 777);
  StartedManager();
  EXPECT_EQ(GDM::PlayerName(), "JustAName");
  EXPECT_EQ(GDM::Cash(), 777);
  // No cash was imported, so no change of the balance is traced.
  EXPECT_TRUE(TracedCash().empty());
}

TEST_F(GeneralDataManagerTest, OwnedItemsReachTheStoreOnlyOnBackgroundOrQuit) {
  RecordingPauseHandler* handler =
      engine_.world().CreateObject("GameManager")->AddComponent<RecordingPauseHandler>();
  StartedManager();
  // PurchaseTheme hands out the live list, so adding to it changes memory only. The frame below
  // shows that time passing does not save it.
  GDM::PurchaseTheme().push_back(3);
  GDM::PurchaseBall().push_back(2);
  Frame();
  EXPECT_FALSE(store_->HasKey(keys::kPurchaseTheme));

  engine_.SetPaused(true);
  EXPECT_EQ(store_->GetString(keys::kPurchaseTheme), "[0,3]");
  EXPECT_EQ(store_->GetString(keys::kPurchaseBall), "[0,2]");
  // The pins are written too although nothing was added to them, because the three lists are saved
  // as one set.
  EXPECT_EQ(store_->GetString(keys::kPurchasePin), "[0]");
  engine_.SetPaused(false);
  ASSERT_EQ(handler->calls.size(), 2u);
  // The match manager hears of the pause before the lists are written.
  EXPECT_TRUE(handler->calls[0].paused);
  // Empty means that the key was not yet written when the handler was called, while "[0,3]" is
  // there once SetPaused returns.
  EXPECT_EQ(handler->calls[0].stored_themes, "");
  EXPECT_FALSE(handler->calls[1].paused);

  // Coming back writes nothing; quitting does.
  GDM::PurchasePin().push_back(1);
  Frame();
  // The pin added after the return is still only in memory: resuming and running a frame do not
  // save.
  EXPECT_EQ(store_->GetString(keys::kPurchasePin), "[0]");
  engine_.Quit();
  EXPECT_EQ(store_->GetString(keys::kPurchasePin), "[0,1]");

  // The next start reads the saved lists back.
  GDM::ResetForTests();
  GDM::Load_Data();
  EXPECT_EQ(GDM::PurchaseTheme(), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(GDM::PurchasePin(), (std::vector<int32_t>{0, 1}));
}

// A granted item is in the store at once: a crash before the next background keeps it.
TEST_F(GeneralDataManagerTest, AGrantedItemIsWrittenAtOnceWithTheOtherLists) {
  StartedManager();
  // Unlike adding to the live list by hand, this call saves before it returns, with no pause or
  // quit needed.
  AddOwnedItem(ItemKind::kBall, 2);
  EXPECT_EQ(store_->GetString(keys::kPurchaseBall), "[0,2]");
  EXPECT_EQ(store_->GetString(keys::kPurchaseTheme), "[0]") << "the three lists go together";
  EXPECT_EQ(store_->GetString(keys::kPurchasePin), "[0]");
  AddOwnedItem(ItemKind::kTheme, 4);
  // The item in use is a separate value from the owned lists. It is still 4 after the reload
  // below, so it was stored as well.
  SetItemInUse(ItemKind::kTheme, 4);
  EXPECT_TRUE(OwnsItem(ItemKind::kTheme, 4));
  // What a restart reads back.
  GDM::ResetForTests();
  GDM::Load_Data();
  EXPECT_EQ(OwnedItems(ItemKind::kTheme), (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(OwnedItems(ItemKind::kBall), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(ItemInUse(ItemKind::kTheme), 4);
}

TEST_F(GeneralDataManagerTest, UpdateCashAddsTracesRedrawsAndMayGoBelowZero) {
  CountingCashDisplay* counter =
      engine_.world().CreateObject("Cash")->AddComponent<CountingCashDisplay>();
  StartedManager();
  // Drops whatever start-up may have drawn, so only the three updates below are compared.
  counter->shown.clear();
  // From the default 300: 300 - 200 = 100, then 100 - 250 = -150, then -150 + 1000 = 850. The call
  // itself does not stop at zero, so a caller that must not overspend has to check the balance
  // first.
  GDM::UpdateCash(-200);
  GDM::UpdateCash(-250);
  GDM::UpdateCash(1000);
  EXPECT_EQ(GDM::Cash(), 850);
  EXPECT_EQ(TracedCash(), (std::vector<int32_t>{100, -150, 850}));
  EXPECT_EQ(counter->shown, (std::vector<int32_t>{100, -150, 850}));
  // The balance saturates instead of wrapping round.
  GDM::SetCash(2147483000);
  GDM::UpdateCash(1000);
  EXPECT_EQ(GDM::Cash(), 2147483647);
  GDM::SetCash(-2147483000);
  GDM::UpdateCash(-1000);
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot be
  // spelled as a plain int literal.
  EXPECT_EQ(GDM::Cash(), -2147483647 - 1);
}

TEST_F(GeneralDataManagerTest, RatingLinkSetsTheFlagOnlyWhenReachable) {
  struct Case {
    NetworkReachability reachability;
    bool rated;
  };
  for (const Case c : {Case{NetworkReachability::kNotReachable, false},
                       Case{NetworkReachability::kViaCarrierData, true},
                       Case{NetworkReachability::kViaLocalAreaNetwork, true}}) {
    SCOPED_TRACE(std::string(NetworkReachabilityName(c.reachability)));
    // Each case has to start unrated, or a flag set by one case would hide a failure in the next.
    store_->DeleteKey(keys::kUserGiveRating);
    app_.opened_urls.clear();
    app_.reachability = c.reachability;
    // Made once and reused, because a second manager beside the first would destroy itself.
    GDM* manager = GDM::Instance() ? GDM::Instance() : StartedManager();
    manager->Rate_Link_Open();
    // The link is opened in all three cases, even without a network; reachability decides only
    // whether the flag is set.
    EXPECT_EQ(app_.opened_urls,
              std::vector<std::string>{std::string(kAndroidStorePagePrefix) + kPackageId});
    EXPECT_EQ(GDM::UserGiveRating(), c.rated);
  }
}

TEST_F(GeneralDataManagerTest, DamagedOwnedListsReadAsOnlyTheFirstItem) {
  // An intact list beside two damaged ones: each list is judged by itself, so this one keeps all
  // its items.
  store_->SetString(keys::kPurchaseTheme, "[0,2,4]");
  // Valid JSON with one entry that is not a number. It is reported as damaged just like the text
  // below, which is not JSON at all.
  store_->SetString(keys::kPurchaseBall, "[0,\"x\"]");
  store_->SetString(keys::kPurchasePin, "not json");
  StartedManager();
  EXPECT_EQ(GDM::PurchaseTheme(), (std::vector<int32_t>{0, 2, 4}));
  EXPECT_EQ(GDM::PurchaseBall(), std::vector<int32_t>{0});
  EXPECT_EQ(GDM::PurchasePin(), std::vector<int32_t>{0});
  EXPECT_TRUE(Warned("\"PurchaseBall\" is damaged"));
  EXPECT_TRUE(Warned("\"PurchasePin\" is damaged"));
  // Nothing is repaired in the store until the next save.
  EXPECT_EQ(store_->GetString(keys::kPurchasePin), "not json");
}

TEST_F(GeneralDataManagerTest, ListsBrokenApartReadAsTheFirstItem) {
  // "PurchaseTheme" present promises the other two; a store that lost one still loads.
  store_->SetString(keys::kPurchaseTheme, "[0,1]");
  StartedManager();
  // With its key missing, a list falls back to item 0, the same result as for a damaged one.
  EXPECT_EQ(GDM::PurchaseBall(), std::vector<int32_t>{0});
  EXPECT_EQ(GDM::PurchasePin(), std::vector<int32_t>{0});
}

TEST_F(GeneralDataManagerTest, IndicesNamingNoLoadedItemReadAsZeroAndAreLoggedOnce) {
  RegisterCatalogue();  // 4 avatars, 5 themes, 6 balls, 4 pins
  StartedManager();
  struct Case {
    const char* key;
    int32_t stored;
    int32_t (*read)();
    int32_t expected;
  };
  // The rows sit on both sides of each limit. Theme 4 is the last of five and is kept, while 5 is
  // the first past the end and reads as 0. The pin rows add a negative index and the largest
  // 32-bit value.
  const Case cases[] = {
      {keys::kCurrentTheme, 4, &GDM::CurrentTheme, 4},
      {keys::kCurrentTheme, 5, &GDM::CurrentTheme, 0},
      {keys::kCurrentBall, 5, &GDM::CurrentBall, 5},
      {keys::kCurrentBall, 6, &GDM::CurrentBall, 0},
      {keys::kCurrentPin, -1, &GDM::CurrentPin, 0},
      {keys::kCurrentPin, 2147483647, &GDM::CurrentPin, 0},
      {keys::kPlayerSpriteIndex, 3, &GDM::PlayerSpriteIndex, 3},
      {keys::kPlayerSpriteIndex, 4, &GDM::PlayerSpriteIndex, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    warnings_.clear();
    store_->SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected);
    // Read a second time on purpose: the value must come out the same, and the count below shows
    // that the repeat logged no further warning. The two bad pin rows share a key and each log
    // one, so a new bad value under the same key is reported again.
    EXPECT_EQ(c.read(), c.expected);
    const bool bad = c.expected != c.stored;
    EXPECT_EQ(warnings_.size(), bad ? 1u : 0u);
    // The stored value is left as it was.
    EXPECT_EQ(store_->GetInt(c.key), c.stored);
  }
  // The avatar shown for a bad index is the first one, never past the list.
  store_->SetInt(keys::kPlayerSpriteIndex, 40);
  EXPECT_EQ(GDM::PlayerSprite(), &GDM::ProfileSprite()[0]);
}

TEST_F(GeneralDataManagerTest, WithoutACatalogueOnlyNegativeIndicesAreRejected) {
  StartedManager();  // no resources registered
  // With no thumbnails loaded there is no upper limit to check against, so 7 is kept. A negative
  // index can never name an item and still reads as 0.
  GDM::SetCurrentTheme(7);
  EXPECT_EQ(GDM::CurrentTheme(), 7);
  GDM::SetCurrentTheme(-3);
  EXPECT_EQ(GDM::CurrentTheme(), 0);
  // The avatar list is empty, so there is no first picture to fall back on. Callers have to be
  // ready for null.
  EXPECT_EQ(GDM::PlayerSprite(), nullptr);
}

TEST_F(GeneralDataManagerTest, CataloguesKeepFolderOrderAndThumbnailNames) {
  RegisterCatalogue();
  // A thumbnail registered out of order is found by its name, not its position.
  resources_.Add<ui::Sprite>(folders::kPinThumbs, "5", std::make_shared<ui::Sprite>(Picture(305)));
  resources_.Add<ui::Sprite>(folders::kPinThumbs, "4", std::make_shared<ui::Sprite>(Picture(304)));
  resources_.Add<ui::Sprite>(folders::kPinThumbs, "cover",
                             std::make_shared<ui::Sprite>(Picture(399)));
  // Only the manager is made and no frame is run, because the last check needs the moment between
  // loading the catalogues and reading the owned lists.
  MakeManager();
  ASSERT_EQ(GDM::ProfileSprite().size(), 4u);
  EXPECT_EQ(GDM::ProfileSprite()[2], Picture(102));
  EXPECT_EQ(GDM::UserName(), (std::vector<std::string>{"Ann_1", "Bo", "Cy99"}));
  EXPECT_EQ(GDM::AllThemeThumb().size(), 5u);
  EXPECT_EQ(GDM::AllBallThumb().size(), 6u);
  // 4 + 3 = 7: "cover" stays in the list although its name is no number, and a warning names it.
  ASSERT_EQ(GDM::AllPinThumb().size(), 7u);
  EXPECT_EQ(GDM::AllPinThumb()[4].name, "5");
  // Position 4 holds the thumbnail named "5", so indexing the list with an item number would
  // return the wrong picture. FindThumb goes by the name.
  EXPECT_EQ(*GDM::FindThumb(GDM::AllPinThumb(), 4), Picture(304));
  EXPECT_EQ(*GDM::FindThumb(GDM::AllPinThumb(), 5), Picture(305));
  // No thumbnail is named "6", and the answer is null, not the last entry.
  EXPECT_EQ(GDM::FindThumb(GDM::AllPinThumb(), 6), nullptr);
  EXPECT_TRUE(Warned("Thumb/Pin/cover"));
  // The owned lists are not read until the first frame.
  EXPECT_TRUE(GDM::PurchaseTheme().empty());
}

TEST_F(GeneralDataManagerTest, MissingOrDamagedNameListLeavesNoNamesWithAWarning) {
  MakeManager();
  EXPECT_TRUE(GDM::UserName().empty());
  EXPECT_TRUE(Warned("UsernameData"));
  // Forgets the first manager as the instance, so the one made below loads the catalogues again
  // and does not go as a copy.
  GDM::ResetForTests();
  warnings_.clear();
  // One entry that is not a string rejects the whole list, so "a" is dropped too.
  resources_.Add<std::string>("", folders::kUserNameAsset,
                              std::make_shared<std::string>("[\"a\", 3]"));
  MakeManager();
  EXPECT_TRUE(GDM::UserName().empty());
  EXPECT_TRUE(Warned("UsernameData"));
}

TEST_F(GeneralDataManagerTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
  engine_.world().RegisterScene("Home", 1, [](World&, Scene&) {});
  // This scene brings a manager of its own, as happens when each scene can also be started
  // directly.
  engine_.world().RegisterScene("GamePlaySF", 2, [this](World& world, Scene&) {
    world.CreateObject("Copy")->AddComponent<GDM>();
  });
  engine_.world().LoadScene("Home");
  GDM* first = StartedManager();
  // Removes the first manager's own request, so any entry found at the end could only come from
  // the copy.
  app_.frame_rate_requests.clear();
  engine_.world().LoadScene("GamePlaySF");
  // Gives the copy the frame in which it would have run its start, and lets its destruction
  // complete.
  Frame();
  EXPECT_EQ(GDM::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<GDM>().size(), 1u);
  EXPECT_EQ(engine_.world().FindByPath("Copy"), nullptr);
  // The copy's first frame never ran.
  EXPECT_TRUE(app_.frame_rate_requests.empty());
}

TEST(ParsePlainDecimal, AcceptsOnlyPlainNonNegativeDecimals) {
  // 2147483647 is the largest value that fits and 2147483648 the first that does not; too large a
  // number is refused, not cut down. Signs, spaces and leading zeros are refused as well, so each
  // number has exactly one accepted spelling.
  const std::pair<std::string_view, std::optional<int32_t>> cases[] = {
      {"0", 0},
      {"7", 7},
      {"42", 42},
      {"2147483647", 2147483647},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"01", std::nullopt},
      {" 1", std::nullopt},
      {"1a", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParsePlainDecimal(text), expected) << text;
}

TEST(NavigationTypes, ValuesAndNamesAreFixed) {
  // The numbers are spelled out so that inserting or moving an entry in an enum fails here. Reward
  // has to stay last, since the count is checked against it.
  EXPECT_EQ(static_cast<int>(Popup::SettingPopUp), 0);
  EXPECT_EQ(static_cast<int>(Popup::Themes), 9);
  EXPECT_EQ(static_cast<int>(Popup::Reward), kPopupCount - 1);
  EXPECT_EQ(PopupName(Popup::DailySpin), "DailySpin");
  // 13 names no popup. The name lookup has to answer "?" for such a value and not read past its
  // names.
  EXPECT_EQ(PopupName(static_cast<Popup>(13)), "?");
  EXPECT_EQ(static_cast<int>(Screen::Home), 1);
  EXPECT_EQ(ScreenName(Screen::Empty), "Empty");
}

}  // namespace
}  // namespace lb::data
