// The autoplay bot's errands off the lane: the home screen's entries and the popups they open,
// played through the same clicks and typing a person uses (see autoplay_bot.h for the rules).
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/clock.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/data/general_data_manager.h"
#include "game/data/owned_items.h"
#include "game/menus/catalogue_prices.h"
#include "game/menus/daily_reward_screen_controller.h"
#include "game/menus/daily_spin_rules.h"
#include "game/menus/profile_pop_up.h"
#include "game/menus/theme_pop_up.h"

namespace lb::autoplay {
namespace {

using data::GeneralDataManager;
using data::ItemKind;

// These paths must match the names in the widget tree, and those ending in a slash are completed
// by the caller. A path that no longer fits only gives ClickWidget's warning, and the errand does
// nothing.
constexpr const char* kHomeDailySpin = "MainCanvas/Home/DailySpin";
constexpr const char* kHomeCatalogue = "MainCanvas/Home/Catalogue";
constexpr const char* kHomeSettings = "MainCanvas/Home/Settings";
constexpr const char* kProfile = "MainCanvas/Popups/ProfilePopUp/Panel/";
constexpr const char* kDailySpin = "MainCanvas/Popups/DailySpin/Panel/";
constexpr const char* kCatalogue = "MainCanvas/Popups/Themes/Panel/";
constexpr const char* kSettings = "MainCanvas/Popups/SettingPopUp/Panel/";
// The cells a catalogue grid shows without scrolling (three rows of three).
constexpr int kVisibleCells = 9;
constexpr const char* kBotNames[] = {"StrikeBot", "PinPal", "SpareMe", "LaneRoller"};

double Now() {
  return Clock::Current().gameTime();
}

// No stored date counts as free. The comparison uses the clock's date and time, not the game time
// that Now returns.
bool DailySpinIsFree() {
  const std::optional<LocalDateTime> stored = ReadDailyRewardOpenDate();
  return !stored || !IsDailySpinUsedUp(Clock::Current().Now(), *stored);
}

// These names, like those in GridName, become parts of widget paths. A kind that is neither ball
// nor pin is taken as a theme.
const char* TabName(ItemKind kind) {
  return kind == ItemKind::kBall ? "Balls" : kind == ItemKind::kPin ? "Pins" : "Themes";
}
const char* GridName(ItemKind kind) {
  return kind == ItemKind::kBall  ? "BallScroll"
         : kind == ItemKind::kPin ? "PinScroll"
                                  : "ThemeScroll";
}

}  // namespace

// Runs at most one errand a call. The result is true from the start and turns false only at the
// end, so the settling time also holds back the start of a game. MenuStep calls again until
// nothing is left to do.
Routine AutoplayBot::HomeErrand(bool* started) {
  if (home_since_ < 0.0) {
    home_since_ = Now();
    wheel_done_ = catalogue_done_ = settings_done_ = false;
  }
  *started = true;
  if (Now() - home_since_ < HomeSettleSeconds) co_return;  // look again at the next step
  if (!wheel_done_) {
    // Each errand is marked done before its check or draw, so one that is turned down is not tried
    // again during the visit.
    wheel_done_ = true;
    if (DailySpinIsFree()) {
      co_await ClickWidget(kHomeDailySpin);
      co_return;
    }
  }
  if (!catalogue_done_) {
    catalogue_done_ = true;
    if (random_.Value01() < CatalogueChance) {
      co_await ClickWidget(kHomeCatalogue);
      co_return;
    }
  }
  if (!settings_done_) {
    settings_done_ = true;
    if (random_.Value01() < SettingsChance) {
      co_await ClickWidget(kHomeSettings);
      co_return;
    }
  }
  *started = false;
}

Routine AutoplayBot::ProfileStep() {
  const Ref<ProfilePopUp> popup(World::Current().FindObjectOfType<ProfilePopUp>());
  if (popup.get() == nullptr) co_return;
  const std::string base = kProfile;
  // A new avatar, picked in the chooser.
  const int avatars = static_cast<int>(GeneralDataManager::ProfileSprite().size());
  // A different avatar exists only when there are at least two.
  if (avatars > 1) {
    co_await ClickWidget(base + "Edit");
    co_await WaitForSeconds{random_.Range(0.3f, 0.7f)};
    // Draws from one fewer than there are and steps over the current one: with 5 avatars and
    // number 2 in use, draws 0 to 3 become 0, 1, 3 and 4.
    int pick = random_.Range(0, avatars - 1);
    if (const ProfilePopUp* p = popup.get(); p != nullptr && pick >= p->SpIndex) ++pick;
    co_await ClickWidget(base + "Avatars/Grid/Content/Item_" + std::to_string(pick));
    co_await WaitForSeconds{random_.Range(0.2f, 0.5f)};
    co_await ClickWidget(base + "Avatars/Done");
    co_await WaitForSeconds{random_.Range(0.2f, 0.5f)};
  }
  // Now and then a new name, typed over the old one.
  const ui::InputField* field = nullptr;
  // The field is a plain pointer, so its text is read before the next wait and the field is not
  // used after that.
  if (const ProfilePopUp* p = popup.get()) field = p->inputBaseTxt.get();
  if (field != nullptr && random_.Value01() < 0.5f) {
    // Counts characters rather than bytes, as one backspace is sent for each: a three-letter name
    // with an accented letter needs 3, though it takes 4 bytes in UTF-8.
    const size_t length = CountCodePoints(field->text());
    co_await ClickWidget(base + "Name");
    for (size_t i = 0; i < length && input_ != nullptr; ++i) {
      input_->Push({InputEventKind::kBackspace, {}, {}});
      co_await NextFrame{};
    }
    // One draw a statement: the order of an expression's operands is the compiler's choice, and
    // the same seed must give the same name whichever compiler built the game.
    const int number = random_.Range(10, 100);
    // The number runs from 10 to 99, so a name looks like PinPal42.
    const char* stem = kBotNames[random_.Range(0, static_cast<int>(std::size(kBotNames)))];
    const std::string name = stem + std::to_string(number);
    if (input_ != nullptr) {
      input_->Push({InputEventKind::kText, {}, name});
      input_->Push({InputEventKind::kReturn, {}, {}});
    }
    co_await WaitForSeconds{random_.Range(0.3f, 0.6f)};
  }
  if (popup.get() != nullptr) co_await ClickWidget(base + "Save");
}

// Spinning and leaving take separate calls: this one returns once the wheel stops, and a later
// MenuStep finds the popup still open and presses Back if the reward is claimed.
Routine AutoplayBot::DailySpinStep() {
  const Ref<DailyRewardScreenController> wheel(DailyRewardScreenController::Inst());
  if (wheel.get() == nullptr) co_return;
  co_await WaitForSeconds{random_.Range(0.3f, 0.8f)};
  const DailyRewardScreenController* now = wheel.get();
  if (now == nullptr || now->IsSpinning()) co_return;
  if (now->isRewardClaim()) {
    co_await ClickWidget(std::string(kDailySpin) + "Back");
    co_return;
  }
  co_await ClickWidget(std::string(kDailySpin) + "Spin");
  const double give_up = Now() + 10.0;
  // Also ends at once if the click did not start a spin, and after 10 s in any case.
  co_await WaitUntil{[wheel, give_up] {
    const DailyRewardScreenController* w = wheel.get();
    return w == nullptr || !w->IsSpinning() || Now() > give_up;
  }};
}

Routine AutoplayBot::CatalogueStep() {
  if (ThemePopUp::Inst() == nullptr) co_return;
  co_await WaitForSeconds{random_.Range(0.4f, 0.9f)};
  // Everything it could do now: apply an owned item not in use, or buy a locked one it can pay.
  struct Choice {
    ItemKind kind;
    int index;
  };
  std::vector<Choice> choices;
  for (const ItemKind kind : data::kItemKinds) {
    const int count = std::min(static_cast<int>(data::ItemThumbs(kind).size()), kVisibleCells);
    // The price depends on the kind and on how many of it are owned, so one value serves every
    // locked item of that kind.
    const int32_t price = CataloguePrice(kind, data::OwnedItems(kind).size());
    for (int i = 0; i < count; ++i) {
      if (i == data::ItemInUse(kind)) continue;
      // An owned item can be applied whatever the cash, and cash equal to the price is enough to
      // buy.
      if (data::OwnsItem(kind, i) || GeneralDataManager::Cash() >= price)
        choices.push_back({kind, i});
    }
  }
  const std::string base = kCatalogue;
  if (!choices.empty()) {
    // The draw is over items, not tabs: with 6 balls and 2 pins to choose from, a ball comes up
    // three times in four.
    const Choice choice =
        choices[static_cast<size_t>(random_.Range(0, static_cast<int>(choices.size())))];
    // The order matters: the tab brings up the grid, the cell selects the item, and the action
    // button then works on that selection.
    co_await ClickWidget(base + "Tabs/" + TabName(choice.kind));
    co_await WaitForSeconds{random_.Range(0.3f, 0.7f)};
    co_await ClickWidget(base + GridName(choice.kind) + "/Content/" + std::to_string(choice.index));
    co_await WaitForSeconds{random_.Range(0.4f, 0.9f)};
    co_await ClickWidget(base + "Actions/Action");
    co_await WaitForSeconds{random_.Range(0.5f, 1.0f)};
  }
  // Leaves even when there was nothing to choose, or MenuStep would keep coming back to this
  // popup.
  if (ThemePopUp::Inst() != nullptr) co_await ClickWidget(base + "Back");
}

Routine AutoplayBot::SettingsStep() {
  co_await WaitForSeconds{random_.Range(0.6f, 1.4f)};
  co_await ClickWidget(std::string(kSettings) + "Close");
}

}  // namespace lb::autoplay
