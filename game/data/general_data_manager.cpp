/*
 * Keeps the player's record in two places: single values go straight to the settings store on each
 * call, while catalogues, owned lists and navigation state share one static RecordState. Waking as
 * the instance fills the catalogues; Start then runs Load_Data, which fills the owned lists and
 * imports the older keys. Index getters check the stored value against the catalogue in memory at
 * the time of the call, so their answer can change once the pictures are loaded. Owned lists go
 * the other way only through SaveData.
 */
#include "game/data/general_data_manager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/services.h"
#include "engine/settings/json_lists.h"
#include "engine/settings/settings_store.h"
#include "game/data/cash_display.h"
#include "game/data/pause_handler.h"
#include "game/data/player_record_keys.h"
#include "game/data/resource_folders.h"

namespace lb::data {
namespace {

// Everything the record keeps between calls; static so every screen reaches it without a
// reference, as the record's fields are.
struct RecordState {
  std::vector<std::string> user_names;
  std::vector<ui::Sprite> profile_sprites;
  // The lengths of the three thumbnail lists are the item counts ReadIndex checks against; an
  // empty list counts as not loaded yet.
  std::vector<NamedSprite> theme_thumbs;
  std::vector<NamedSprite> ball_thumbs;
  std::vector<NamedSprite> pin_thumbs;
  // The owned lists are working copies: Load_Data fills them, and a change is lost at exit unless
  // SaveData runs after it.
  std::vector<int32_t> purchase_theme;
  std::vector<int32_t> purchase_ball;
  std::vector<int32_t> purchase_pin;
  ObjectRef active_popup;
  Screen current_screen = Screen::Home;
  // Bad stored indices already logged, by key, so a value read every frame is reported once.
  std::map<std::string, int32_t, std::less<>> reported_bad_index;
};

// Built on the first call, so code that runs during static initialisation can use it without
// depending on the order of source files.
RecordState& State() {
  static RecordState state;
  return state;
}

SettingsStore& Store() {
  return SettingsStore::Current();
}

bool ReadFlag(const char* key) {
  return Store().GetInt(key, 0) == 1;
}
void WriteFlag(const char* key, bool on) {
  Store().SetInt(key, on ? 1 : 0);
}

// An item index from the store, checked against the number of items loaded. With no catalogue
// loaded yet only negative values can be told to be wrong.
int32_t ReadIndex(const char* key, size_t item_count) {
  const int32_t value = Store().GetInt(key, keys::kDefaultItemIndex);
  // The item_count test keeps an empty catalogue from turning every stored index into 0. With 5
  // items loaded, 4 passes and 5 is past the end; with none loaded, 5 is returned as it stands.
  const bool past_end = item_count > 0 && static_cast<size_t>(value) >= item_count;
  if (value >= 0 && !past_end) return value;
  auto& reported = State().reported_bad_index;
  const auto it = reported.find(key);
  // Only the last bad value of each key is remembered, so a different bad value is logged again,
  // and so is an earlier one that comes back after it.
  if (it == reported.end() || it->second != value) {
    reported[key] = value;
    log::Warning("stored \"" + std::string(key) + "\" is " + std::to_string(value) +
                 ", which names no item (" + std::to_string(item_count) + " loaded); using " +
                 std::to_string(keys::kDefaultItemIndex));
  }
  return keys::kDefaultItemIndex;
}

// Falls back to a list holding item 0 when the text cannot be parsed, so one damaged list does not
// affect the other two.
std::vector<int32_t> ReadOwnedList(const char* key) {
  std::optional<std::vector<int32_t>> list = ParseIntList(Store().GetString(key));
  if (list) return std::move(*list);
  log::Warning("stored owned list \"" + std::string(key) + "\" is damaged; owning only item 0");
  return {keys::kDefaultItemIndex};
}

// Looks before adding, so running Load_Data twice before the first save does not list item 0
// twice.
void OwnFirstItem(std::vector<int32_t>& owned) {
  if (std::find(owned.begin(), owned.end(), keys::kDefaultItemIndex) == owned.end())
    owned.push_back(keys::kDefaultItemIndex);
}

// Returns null both when no world exists and when the search finds nothing, so callers need a
// single null test.
template <class T>
T* FindActive() {
  return World::HasCurrent() ? World::Current().FindObjectOfType<T>() : nullptr;
}

// Called by UpdateCash and Load_Data. SetCash does not call it, so code that sets the balance
// directly leaves the counter's text as it was.
void RedrawCashCounter() {
  if (CashDisplay* counter = FindActive<CashDisplay>()) counter->Set_Coin_Text();
}

std::vector<NamedSprite> LoadThumbs(const Resources& resources, const char* folder) {
  std::vector<NamedSprite> thumbs;
  for (auto& asset : resources.LoadAll<ui::Sprite>(folder)) {
    // A thumbnail with an unreadable name is logged but still kept: it counts towards the list's
    // length, though FindThumb can never match it.
    if (!ParsePlainDecimal(asset.name)) {
      log::Warning(std::string("thumbnail \"") + folder + asset.name +
                   "\" is not named by an item index; no item will show it");
    }
    thumbs.push_back({std::move(asset.name), *asset.asset});
  }
  return thumbs;
}

// Returns an empty list when the asset is missing or unreadable, so code that picks a name must
// allow for having none.
std::vector<std::string> LoadUserNames(const Resources& resources) {
  const std::shared_ptr<const std::string> text =
      resources.Load<std::string>(folders::kUserNameAsset);
  if (!text) {
    log::Warning("no \"UsernameData\" text asset; opponents have no names to draw from");
    return {};
  }
  std::optional<std::vector<std::string>> names = ParseStringList(*text);
  if (!names) {
    log::Warning("\"UsernameData\" is not a JSON array of strings; opponents have no names");
    return {};
  }
  // The set drops repeats, so a list with one name written three times counts as one. This only
  // warns; the list is still returned whole, repeats included.
  if (std::set<std::string>(names->begin(), names->end()).size() < 2)
    log::Warning("\"UsernameData\" holds fewer than two different names");
  return std::move(*names);
}

}  // namespace

std::optional<int32_t> ParsePlainDecimal(std::string_view text) {
  // Ten digits are enough for 2147483647, and the limit keeps the 64-bit sum below from
  // overflowing.
  if (text.empty() || text.size() > 10) return std::nullopt;
  // Refusing leading zeros gives each number one spelling: "7" is read and "07" is not, while a
  // lone "0" passes because of the length test.
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Ten digits can still be too large for 32 bits: "2147483648" gets this far and is refused here.
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

// ---- Instance and lifecycle ----

void GeneralDataManager::AwakeAsInstance() {
  AndroidShareAndRateLink = std::string(kAndroidStorePagePrefix) + Services::App().PackageId();
  LoadCatalogues();
}

void GeneralDataManager::LoadCatalogues() {
  RecordState& s = State();
  if (!Resources::HasCurrent()) {
    log::Warning("no resource folders exist; the avatar, name and thumbnail catalogues are empty");
    return;
  }
  const Resources& resources = Resources::Current();
  // The avatars are appended one by one, so the old ones must go first or a second load would
  // double them. The other lists are replaced by assignment.
  s.profile_sprites.clear();
  for (const auto& asset : resources.LoadAll<ui::Sprite>(folders::kProfileIcons))
    s.profile_sprites.push_back(*asset.asset);
  s.user_names = LoadUserNames(resources);
  s.theme_thumbs = LoadThumbs(resources, folders::kThemeThumbs);
  s.ball_thumbs = LoadThumbs(resources, folders::kBallThumbs);
  s.pin_thumbs = LoadThumbs(resources, folders::kPinThumbs);
}

void GeneralDataManager::Start() {
  ApplicationServices& app = Services::App();
  app.SetMultiTouchEnabled(false);
  app.SetTargetFrameRate(1000);
  Load_Data();
}

void GeneralDataManager::OnApplicationPause(bool pauseStatus) {
  // The handler runs before the save, so a change it makes to the owned lists is stored in the
  // same pause.
  if (PauseHandler* handler = FindActive<PauseHandler>()) handler->SaveAndLoadOnPause(pauseStatus);
  if (pauseStatus) SaveData();
}

void GeneralDataManager::OnApplicationQuit() {
  SaveData();
}

void GeneralDataManager::ResetForTests() {
  // Replacing the whole struct also resets any field added to it later.
  State() = RecordState{};
  ForgetInstance();
}

// ---- Catalogues ----

std::vector<std::string>& GeneralDataManager::UserName() {
  // This and the accessors below hand out the live list, not a copy: a change made through the
  // reference is seen by every reader.
  return State().user_names;
}
std::vector<ui::Sprite>& GeneralDataManager::ProfileSprite() {
  return State().profile_sprites;
}
std::vector<NamedSprite>& GeneralDataManager::AllThemeThumb() {
  return State().theme_thumbs;
}
std::vector<NamedSprite>& GeneralDataManager::AllBallThumb() {
  return State().ball_thumbs;
}
std::vector<NamedSprite>& GeneralDataManager::AllPinThumb() {
  return State().pin_thumbs;
}

// Matches by name, not position, because folder order need not be number order: with "0", "1",
// "10", "2", index 2 finds the fourth entry. A negative index matches nothing. The pointer leads
// into the caller's list and dies when that list is refilled.
const ui::Sprite* GeneralDataManager::FindThumb(const std::vector<NamedSprite>& thumbs,
                                                int32_t index) {
  for (const NamedSprite& thumb : thumbs) {
    if (ParsePlainDecimal(thumb.name) == index) return &thumb.sprite;
  }
  return nullptr;
}

const ui::Sprite* GeneralDataManager::PlayerSprite() {
  const auto& sprites = State().profile_sprites;
  if (sprites.empty()) return nullptr;
  // Needs no bounds check: PlayerSpriteIndex tests against this same list, and its fallback of 0
  // exists because the list is not empty.
  return &sprites[static_cast<size_t>(PlayerSpriteIndex())];
}

// ---- Owned items ----

std::vector<int32_t>& GeneralDataManager::PurchaseTheme() {
  return State().purchase_theme;
}
std::vector<int32_t>& GeneralDataManager::PurchaseBall() {
  return State().purchase_ball;
}
std::vector<int32_t>& GeneralDataManager::PurchasePin() {
  return State().purchase_pin;
}

void GeneralDataManager::Load_Data() {
  RecordState& s = State();
  // The theme key alone tells a stored record from a first run, which is why SaveData must go on
  // writing all three lists together.
  if (Store().HasKey(keys::kPurchaseTheme)) {
    s.purchase_theme = ReadOwnedList(keys::kPurchaseTheme);
    s.purchase_ball = ReadOwnedList(keys::kPurchaseBall);
    s.purchase_pin = ReadOwnedList(keys::kPurchasePin);
  } else {
    // A first run owns item 0 of each kind; nothing is written until SaveData.
    OwnFirstItem(s.purchase_ball);
    OwnFirstItem(s.purchase_theme);
    OwnFirstItem(s.purchase_pin);
  }

  SettingsStore& store = Store();
  if (store.HasKey(keys::kLegacyCash)) {
    // Each old value is copied before its key is deleted, so a stop between the two steps repeats
    // the import instead of losing the value.
    SetCash(store.GetInt(keys::kLegacyCash, Cash()));
    store.DeleteKey(keys::kLegacyCash);
  }
  if (store.HasKey(keys::kLegacyPlayerName)) {
    SetPlayerName(store.GetString(keys::kLegacyPlayerName, PlayerName()));
    store.DeleteKey(keys::kLegacyPlayerName);
  }
  if (store.HasKey(keys::kLegacyPlayerSpriteIndex)) {
    // The fallback reads the raw stored index, since PlayerSpriteIndex would turn one past the
    // loaded avatars into 0.
    SetPlayerSpriteIndex(
        store.GetInt(keys::kLegacyPlayerSpriteIndex, Store().GetInt(keys::kPlayerSpriteIndex, 0)));
    store.DeleteKey(keys::kLegacyPlayerSpriteIndex);
  }
  // Comes last so that the counter shows an imported balance, which SetCash alone does not redraw.
  RedrawCashCounter();
}

// Writes whatever is in memory over the stored lists, so Load_Data has to run first.
void GeneralDataManager::SaveData() {
  const RecordState& s = State();
  Store().SetString(keys::kPurchaseTheme, WriteIntList(s.purchase_theme));
  Store().SetString(keys::kPurchaseBall, WriteIntList(s.purchase_ball));
  Store().SetString(keys::kPurchasePin, WriteIntList(s.purchase_pin));
}

// ---- Navigation ----

ObjectRef& GeneralDataManager::ActivePopUpObj() {
  return State().active_popup;
}
GeneralDataManager::Screen GeneralDataManager::CurrentScreen() {
  return State().current_screen;
}
void GeneralDataManager::SetCurrentScreen(Screen screen) {
  State().current_screen = screen;
}

// ---- The record ----

int32_t GeneralDataManager::Cash() {
  return Store().GetInt(keys::kCash, keys::kDefaultCash);
}

void GeneralDataManager::SetCash(int32_t cash) {
  // The old balance must be read before the write, or the change would always be 0. It is 64-bit
  // because the gap between two 32-bit balances may not fit in 32 bits.
  const int64_t change = static_cast<int64_t>(cash) - Cash();
  Store().SetInt(keys::kCash, cash);
  Trace::Emit("cash", Json{{"cash", cash}, {"delta", change}});
}

void GeneralDataManager::UpdateCash(int32_t amount) {
  // Adding in 64 bits lets the clamp see the true sum: 2147483600 + 100 gives 2147483700, which is
  // stored as 2147483647, and the trace then shows a change of 47.
  const int64_t sum = static_cast<int64_t>(Cash()) + amount;
  SetCash(static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max())));
  RedrawCashCounter();
}

std::string GeneralDataManager::PlayerName() {
  return Store().GetString(keys::kPlayerName);
}
void GeneralDataManager::SetPlayerName(std::string_view name) {
  Store().SetString(keys::kPlayerName, name);
}

int32_t GeneralDataManager::PlayerSpriteIndex() {
  return ReadIndex(keys::kPlayerSpriteIndex, State().profile_sprites.size());
}
// Stores the index unchecked, like the theme, ball and pin setters; the matching getter does the
// checking on each read.
void GeneralDataManager::SetPlayerSpriteIndex(int32_t index) {
  Store().SetInt(keys::kPlayerSpriteIndex, index);
}

int32_t GeneralDataManager::CurrentTheme() {
  return ReadIndex(keys::kCurrentTheme, State().theme_thumbs.size());
}
void GeneralDataManager::SetCurrentTheme(int32_t index) {
  Store().SetInt(keys::kCurrentTheme, index);
}

int32_t GeneralDataManager::CurrentBall() {
  return ReadIndex(keys::kCurrentBall, State().ball_thumbs.size());
}
void GeneralDataManager::SetCurrentBall(int32_t index) {
  Store().SetInt(keys::kCurrentBall, index);
}

int32_t GeneralDataManager::CurrentPin() {
  return ReadIndex(keys::kCurrentPin, State().pin_thumbs.size());
}
void GeneralDataManager::SetCurrentPin(int32_t index) {
  Store().SetInt(keys::kCurrentPin, index);
}

bool GeneralDataManager::IsTutorialPlayed() {
  return ReadFlag(keys::kIsTutorialPlayed);
}
void GeneralDataManager::SetIsTutorialPlayed(bool played) {
  WriteFlag(keys::kIsTutorialPlayed, played);
}

bool GeneralDataManager::UserGiveRating() {
  return ReadFlag(keys::kUserGiveRating);
}
void GeneralDataManager::SetUserGiveRating(bool given) {
  WriteFlag(keys::kUserGiveRating, given);
}

std::optional<LocalDateTime> GeneralDataManager::LastRateShowDate() {
  // Testing for the key first keeps a date that was never set from being logged as unreadable.
  if (!Store().HasKey(keys::kLastRateShowDate)) return std::nullopt;
  const std::string text = Store().GetString(keys::kLastRateShowDate);
  std::optional<LocalDateTime> when = LocalDateTime::Parse(text);
  if (!when) log::Warning("stored \"LastRateShowDate\" is not a date: \"" + text + "\"");
  return when;
}
void GeneralDataManager::SetLastRateShowDate(const LocalDateTime& when) {
  Store().SetString(keys::kLastRateShowDate, when.ToString());
}

// ---- Rating ----

void GeneralDataManager::Rate_Link_Open() {
  ApplicationServices& app = Services::App();
  app.OpenUrl(AndroidShareAndRateLink);
  // Reachability stands in for a rating, as nothing here learns what the player did on the page.
  // Offline, the flag keeps its earlier value.
  if (app.Reachability() != NetworkReachability::kNotReachable) SetUserGiveRating(true);
}

}  // namespace lb::data
