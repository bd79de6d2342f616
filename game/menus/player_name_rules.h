// What a player's name may be: at least one character, and only letters (of any alphabet, either
// case) and decimal digits, told by their Unicode categories (letters L*, decimal digits Nd), so
// "Zoë", "Иван" and "太郎7" pass and a space, a dot or an emoji do not. The name field takes at
// most PlayerNameLimit characters, counted in code points.
#pragma once

#include <string_view>

namespace lb {

inline constexpr int PlayerNameLimit = 16;

enum class PlayerNameCheck { kValid, kEmpty, kNotLetterOrDigit };

PlayerNameCheck CheckPlayerName(std::string_view name);

// The toast for a name that is not valid ("" for a valid one).
std::string_view PlayerNameMessage(PlayerNameCheck check);

}  // namespace lb
