/*
 * Turns popup and screen values into their names, popups through a table and screens through a
 * switch. Both answer "?" for a number outside the enum, such as one cast from an integer.
 */
#include "game/data/navigation_types.h"

#include <array>

namespace lb::data {

std::string_view PopupName(Popup popup) {
  // Entries must stay in the enum's numeric order: Themes is 9 and takes the tenth. If kPopupCount
  // grows without a new name here, the last entry is an empty string and still compiles.
  static constexpr std::array<std::string_view, kPopupCount> kNames = {"SettingPopUp",
                                                                       "ExitPopUp",
                                                                       "RateUsPopUp",
                                                                       "LevelCompleteMultiPlayer",
                                                                       "LevelCompleteSinglePlayer",
                                                                       "GameOver",
                                                                       "MultiPlayerFind",
                                                                       "ProfilePopUp",
                                                                       "GamePlaySetting",
                                                                       "Themes",
                                                                       "ShopPopUp",
                                                                       "DailySpin",
                                                                       "Reward"};
  const auto i = static_cast<int32_t>(popup);
  // The signed test comes before the cast, so -1 and 13 both give "?".
  return i >= 0 && i < kPopupCount ? kNames[static_cast<size_t>(i)] : "?";
}

std::string_view ScreenName(Screen screen) {
  switch (screen) {
    case Screen::Empty:
      return "Empty";
    case Screen::Home:
      return "Home";
  }
  // With no default case above, compilers can warn when a new screen has no name.
  return "?";
}

}  // namespace lb::data
