#include "game/scoring/score_sheet.h"

#include "engine/core/trace.h"
#include "game/scoring/scoring_rules.h"

namespace lb {
namespace {

void TraceSheet(int player, const FrameList& frames) {
  Json totals = Json::array();
  for (const ScoreDataClass& f : frames) totals.push_back(f.RoundTotal);
  Trace::Emit("frames", Json{{"player", player}, {"totals", totals}});
}

}  // namespace

void RefreshPracticeSheet(FrameList& frames) {
  scoring::ApplyFrameTotals(frames);
  TraceSheet(1, frames);
}

void RefreshMatchSheet(FrameList& frames, int playerNumber, bool) {
  scoring::ApplyFrameTotals(frames);
  TraceSheet(playerNumber, frames);
}

}  // namespace lb
