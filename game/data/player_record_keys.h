// Every key the game keeps in the settings store, with the value a missing key reads as.
//
// Rules: these names are the stored format and never change. A flag is an integer that reads as
// true only when it is 1. The three owned-item lists are JSON arrays of integers written together
// ("PurchaseTheme" present means all three are). The "CommonGameData_" keys are an older form of
// cash, name and avatar that GeneralDataManager imports once and deletes. Keys owned by other
// parts (the wheel, the ads, the sound switches) are listed here so the whole record is in one
// place; their owners read and write them.
#pragma once

#include <cstdint>

namespace lb::data::keys {

// The player record (GeneralDataManager).
inline constexpr const char* kCash = "Cash";
inline constexpr const char* kPlayerName = "PlayerName";
inline constexpr const char* kPlayerSpriteIndex = "PlayerSpriteIndex";
inline constexpr const char* kCurrentTheme = "CurrentTheme";
inline constexpr const char* kCurrentBall = "CurrentBall";
inline constexpr const char* kCurrentPin = "CurrentPin";
inline constexpr const char* kIsTutorialPlayed = "IsTutorialPlayed";
inline constexpr const char* kUserGiveRating = "UserGiveRating";
inline constexpr const char* kLastRateShowDate = "LastRateShowDate";
inline constexpr const char* kPurchaseTheme = "PurchaseTheme";
inline constexpr const char* kPurchaseBall = "PurchaseBall";
inline constexpr const char* kPurchasePin = "PurchasePin";

// Other parts' keys.
inline constexpr const char* kDailyRewardOpenDate = "DailyRewardOpenDate";
inline constexpr const char* kSplashInterstitialShowCount = "SplashInterstitialShowCount";
inline constexpr const char* kIsMusicOn = "IsMusicOn";
inline constexpr const char* kIsSoundEffectsOn = "IsSoundEffectsOn";
inline constexpr const char* kIsVibrationOn = "IsVibrationOn";

// The older keys, imported once.
inline constexpr const char* kLegacyCash = "CommonGameData_Cash";
inline constexpr const char* kLegacyPlayerName = "CommonGameData_PlayerName";
inline constexpr const char* kLegacyPlayerSpriteIndex = "CommonGameData_PlayerSpriteIndex";

// Values of missing keys.
inline constexpr int32_t kDefaultCash = 300;
inline constexpr int32_t kDefaultPlayerSpriteIndex = 0;
inline constexpr int32_t kDefaultItemIndex = 0;  // theme, ball and pin in use
inline constexpr int32_t kDefaultSplashInterstitialShowCount = 1;
inline constexpr int32_t kDefaultSoundSwitch = 1;  // music, effects and vibration on

}  // namespace lb::data::keys
