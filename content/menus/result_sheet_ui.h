// The score sheet of the result popups, built to match the lane's sheet label for label: a header
// with the frame numbers, and one row per player of an avatar, seven roll boxes over three frames
// (two, two and three boxes), the three frame totals under them and the grand total.
#pragma once

#include <string>

#include "engine/ui/ui_factory.h"
#include "game/scoring/score_sheet_labels.h"

namespace lb::content {

struct ResultSheetRow {
  TextLabels boxes;   // 7
  TextLabels totals;  // 3
  TextLabel grand;
  ui::Image* avatar = nullptr;
};

// The sheet's rows are this tall (canvas units) and stand this far apart, centre to centre.
inline constexpr float kResultRowHeight = 120.0f;
inline constexpr float kResultRowPitch = 136.0f;

// The header ("1", "2", "3", "TOTAL") centred at height `y` of `panel`.
void BuildResultSheetHeader(World& w, GameObject* panel, float y);
// A player's row, centred at height `y` of `panel`, its objects named after `prefix`.
ResultSheetRow BuildResultSheetRow(World& w, GameObject* panel, const std::string& prefix, float y);

}  // namespace lb::content
