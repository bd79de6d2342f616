// The opponent name list: invented player handles the computer opponent is shown with, read by
// the player data store from the text asset "UsernameData" (a JSON array of strings).
//
// Rules: at least 200 handles, all different, made of letters, digits and underscores only, in
// the styles players pick in mobile games (StrikeQueen_88, lanerunner, Pin_Wizard). They are
// built from harmless word lists by a fixed rule, so the list is the same on every run and
// machine; no real person's name and no offensive word can come out of it.
#pragma once

#include <string>
#include <vector>

namespace lb::catalogue {

inline constexpr int kOpponentNameCount = 240;

const std::vector<std::string>& OpponentNames();
// The list as the "UsernameData" text asset holds it.
std::string OpponentNamesJson();

}  // namespace lb::catalogue
