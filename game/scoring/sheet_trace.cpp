/*
 * Reports the texts a score sheet shows as a "sheet" trace event. The entry points find the right
 * sheet, in a match also the right half, and pass its labels to Emit, which reads them at that
 * moment. Callers must therefore trace after the labels have been written.
 */
#include "game/scoring/sheet_trace.h"

#include <algorithm>

#include "engine/core/trace.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_panel_mf_controller.h"
#include "game/scoring/score_panel_sf_controller.h"

namespace lb {
namespace {

Json Texts(const TextLabels& labels) {
  Json out = Json::array();
  for (const TextLabel& label : labels) {
    const ui::Text* t = label.get();
    // A missing label becomes an empty text instead of being left out, so positions in the array
    // still match the boxes.
    out.push_back(t != nullptr ? t->text() : "");
  }
  return out;
}

void Emit(int player, const TextLabels& boxes, const TextLabels& totals, const TextLabel& grand) {
  const ui::Text* g = grand.get();
  Trace::Emit("sheet", Json{{"player", player},
                            {"boxes", Texts(boxes)},
                            {"totals", Texts(totals)},
                            {"grand", g != nullptr ? g->text() : ""}});
}

bool Holds(const TextLabels& boxes, const ui::Text& box) {
  // Compares the identity of the label, not its text, since several boxes may show the same mark.
  return std::any_of(boxes.begin(), boxes.end(),
                     [&](const TextLabel& label) { return label.get() == &box; });
}

}  // namespace

void TraceMatchSheet(int player) {
  const ScorePanelMfController* sheet = ScorePanelMfController::Inst();
  if (sheet == nullptr) return;
  if (player == 1) {
    Emit(1, sheet->firstPlayerScoresText, sheet->firstPlayerRoundScoresText,
         sheet->grandTotalMultiFirstPlayer);
  } else {
    Emit(2, sheet->secondPlayerScoresText, sheet->secondPlayerRoundScoresText,
         sheet->grandTotalMultiOpponentPlayer);
  }
}

void TraceSheetHolding(const ui::Text& box) {
  // The kind of game decides which sheet is searched; practice is always reported as player 1.
  if (!IsTwoPlayerGame()) {
    const ScorePanelSfController* sheet = ScorePanelSfController::Inst();
    if (sheet != nullptr && Holds(sheet->firstPlayerScoresText, box))
      Emit(1, sheet->firstPlayerScoresText, sheet->firstPlayerRoundScoresText,
           sheet->grandTotalSinglePlayer);
    return;
  }
  const ScorePanelMfController* sheet = ScorePanelMfController::Inst();
  if (sheet == nullptr) return;
  // Both halves are searched, because the box alone tells whose sheet it is on.
  if (Holds(sheet->firstPlayerScoresText, box)) TraceMatchSheet(1);
  if (Holds(sheet->secondPlayerScoresText, box)) TraceMatchSheet(2);
}

}  // namespace lb
