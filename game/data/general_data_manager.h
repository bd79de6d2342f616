// GeneralDataManager: the one long-lived component that owns the player's persistent record and
// the catalogues of pictures and names the menus and the lane read.
//
// Rules:
// - One instance for the run (engine/object/persistent_singleton.h). The first manager to wake
//   becomes Instance() and survives scene loads; a later copy destroys its own object and does
//   nothing else.
// - When created (Awake, as the instance) it builds the store link (store-page prefix + package
//   id) and fills the catalogues from the resource folders, in the order the folders return them:
//   ProfileSprite from "ProfileIcons", UserName from the text asset "UsernameData" (a JSON array of
//   strings), AllThemeThumb / AllBallThumb / AllPinThumb from "Thumb/Theme/", "Thumb/Ball/",
//   "Thumb/Pin/". A thumbnail keeps its asset name, which is its item index in plain decimal; the
//   number of items of a kind is the number of its thumbnails.
// - On its first frame: multi-touch off, a target frame rate of 1000, then Load_Data.
// - Every property below reads and writes its settings key at once (player_record_keys.h has the
//   keys and their defaults). The owned-item lists are the exception: they live in memory and
//   reach the store only through SaveData, which runs as soon as an item is granted
//   (AddOwnedItem, game/data/owned_items.h), when the app goes to the background and when it
//   quits. A list changed in memory by other means waits for the next of those.
// - Stored values are outside input. A stored owned-item list that is not a JSON array of
//   integers reads as [0]; CurrentTheme, CurrentBall, CurrentPin and PlayerSpriteIndex that name
//   no item of the loaded catalogue (negative, or past its end once it is loaded) read as 0. Both
//   are logged as warnings (an index once per bad value), nothing is rewritten.
// - Trace: {"ev":"cash","cash":n,"delta":d} each time the balance is set (SetCash, UpdateCash,
//   the legacy import): the new balance and its change.
// - All state here is static, as every screen reads it without a reference; ResetForTests puts
//   it back to program start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/persistent_singleton.h"
#include "engine/object/ref.h"
#include "engine/time/local_date_time.h"
#include "engine/ui/sprite.h"
#include "game/data/navigation_types.h"
#include "game/data/store_links.h"

namespace lb::data {

// A catalogue picture with the name it was registered under.
struct NamedSprite {
  std::string name;
  ui::Sprite sprite;
};

// "0", "1", ... "2147483647" read as the number; anything else (signs, spaces, leading zeros,
// overflow) as nullopt.
std::optional<int32_t> ParsePlainDecimal(std::string_view text);

class GeneralDataManager : public PersistentSingleton<GeneralDataManager> {
 public:
  using Popup = data::Popup;
  using Screen = data::Screen;

  // Test switch read by the daily wheel; off in normal play.
  bool testMode = false;
  // The game's store page on Android: kAndroidStorePagePrefix + the package id (set in Awake).
  std::string AndroidShareAndRateLink;
  // The game's store page on iOS (a build setting).
  static constexpr std::string_view IOSShareAndRateLink = kIOSShareAndRateLink;
  // The popup stack, oldest first; its last element is the top popup.
  std::vector<Popup> currentOpenedPopupList;

  // ---- Catalogues (filled in Awake) ----
  static std::vector<std::string>& UserName();
  static std::vector<ui::Sprite>& ProfileSprite();
  static std::vector<NamedSprite>& AllThemeThumb();
  static std::vector<NamedSprite>& AllBallThumb();
  static std::vector<NamedSprite>& AllPinThumb();
  // The thumbnail whose name is `index` in plain decimal, or null.
  static const ui::Sprite* FindThumb(const std::vector<NamedSprite>& thumbs, int32_t index);
  // The player's avatar (ProfileSprite at PlayerSpriteIndex), or null with no avatars loaded.
  static const ui::Sprite* PlayerSprite();

  // ---- Owned items (in memory; written by SaveData; grant items with AddOwnedItem) ----
  static std::vector<int32_t>& PurchaseTheme();
  static std::vector<int32_t>& PurchaseBall();
  static std::vector<int32_t>& PurchasePin();

  // ---- Navigation state ----
  // The object of the top popup; a destroyed object reads as none.
  static ObjectRef& ActivePopUpObj();
  static Screen CurrentScreen();
  static void SetCurrentScreen(Screen screen);

  // ---- The record in the settings store ----
  static int32_t Cash();
  static void SetCash(int32_t cash);
  static std::string PlayerName();
  static void SetPlayerName(std::string_view name);
  static int32_t PlayerSpriteIndex();
  static void SetPlayerSpriteIndex(int32_t index);
  static int32_t CurrentTheme();
  static void SetCurrentTheme(int32_t index);
  static int32_t CurrentBall();
  static void SetCurrentBall(int32_t index);
  static int32_t CurrentPin();
  static void SetCurrentPin(int32_t index);
  static bool IsTutorialPlayed();
  static void SetIsTutorialPlayed(bool played);
  static bool UserGiveRating();
  static void SetUserGiveRating(bool given);
  // Nullopt when absent (no caller reads it before writing it) or not a readable date (logged).
  static std::optional<LocalDateTime> LastRateShowDate();
  static void SetLastRateShowDate(const LocalDateTime& when);

  // Cash += amount (saturating at the 32-bit limits; no lower bound of zero: callers check the
  // balance before spending), then the cash counter redraws if one exists.
  static void UpdateCash(int32_t amount);
  // Reads the owned lists (or owns index 0 of each kind on a first run), imports the legacy keys
  // once, and has the cash counter redraw.
  static void Load_Data();
  // Writes the three owned-item lists as JSON arrays.
  static void SaveData();

  // Opens the store page; when the network is reachable, the player counts as having rated.
  void Rate_Link_Open();

  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;

  // Empties every static list, forgets the instance and the logged bad values, and puts the
  // navigation state back to its start (tests only; the settings store is left alone).
  static void ResetForTests();

 protected:
  void AwakeAsInstance() override;
  void Start() override;

 private:
  static void LoadCatalogues();
};

}  // namespace lb::data
