// The score sheet's trace: {"ev":"sheet","player":1|2,"boxes":[7 texts],"totals":[3 texts],
// "grand":text} with what that player's sheet shows, emitted whenever it changes: when the score
// board's animation has written a roll (TraceSheetHolding, given the roll box) and, in catch-up,
// at once after each refresh.
#pragma once

namespace lb {
namespace ui {
class Text;
}

// Traces the sheet of the current game that holds `box` (nothing if none does).
void TraceSheetHolding(const ui::Text& box);
// Traces player 1's or player 2's half of the match sheet.
void TraceMatchSheet(int player);

}  // namespace lb
