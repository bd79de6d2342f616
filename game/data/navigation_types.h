// The popups and full screens of the menus, as the popup stack and the back key know them.
//
// Rules: the numeric values are fixed (popups 0-12, screens 0-1); they are the order of the
// templates the popup manager holds and may be stored or traced as numbers. Every popup has
// exactly one template; the stack holds each value at most once.
#pragma once

#include <cstdint>
#include <string_view>

namespace lb::data {

enum class Popup : int32_t {
  SettingPopUp = 0,
  ExitPopUp = 1,
  RateUsPopUp = 2,
  LevelCompleteMultiPlayer = 3,
  LevelCompleteSinglePlayer = 4,
  GameOver = 5,
  MultiPlayerFind = 6,
  ProfilePopUp = 7,
  GamePlaySetting = 8,
  Themes = 9,
  ShopPopUp = 10,
  DailySpin = 11,
  Reward = 12,
};
inline constexpr int kPopupCount = 13;

// The full-screen view under the popups: none, or the home screen.
enum class Screen : int32_t {
  Empty = 0,
  Home = 1,
};
inline constexpr int kScreenCount = 2;

// The value's name as written above ("Themes"), for logs and the trace; "?" for anything else.
std::string_view PopupName(Popup popup);
std::string_view ScreenName(Screen screen);

}  // namespace lb::data
