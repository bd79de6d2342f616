// Writing frames the way a score sheet reads: rolls separated by spaces, frames by "/", a strike
// as "X" ("3 4 / X / X 3 7"). For the scoring tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "game/scoring/score_data_class.h"

namespace lb::test {

// The rolls in order.
inline std::vector<int> Rolls(const std::string& sheet) {
  std::vector<int> rolls;
  std::istringstream in(sheet);
  std::string token;
  while (in >> token) {
    if (token == "/") continue;
    rolls.push_back(token == "X" ? 10 : std::stoi(token));
  }
  return rolls;
}

// The frames, without totals.
inline FrameList Frames(const std::string& sheet) {
  FrameList frames(1);
  std::istringstream in(sheet);
  std::string token;
  while (in >> token) {
    if (token == "/") {
      frames.emplace_back();
      continue;
    }
    frames.back().PerFrameScore.push_back(token == "X" ? 10 : std::stoi(token));
  }
  return frames;
}

}  // namespace lb::test
