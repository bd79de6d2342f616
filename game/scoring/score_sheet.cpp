/*
 * Turns a player's frames into the texts of the sheet and the entries the score board works
 * through. SetScoreBoard writes the marks from RollMarks and hands over the latest box.
 * SetRoundText settles the totals, then queues bonuses and changed totals, or in catch-up writes
 * the totals directly. SetRoundText changes the frames, since it clears each bonus it has dealt
 * with, and should run once per roll.
 */
#include "game/scoring/score_sheet.h"

#include "engine/ui/text.h"
#include "game/lane/game_play_manager.h"
#include "game/match/game_manager.h"
#include "game/scoring/score_board_controller.h"
#include "game/scoring/score_panel_mf_controller.h"
#include "game/scoring/score_panel_sf_controller.h"
#include "game/scoring/scoring_rules.h"

namespace lb {
namespace scoring {

std::array<std::string, kRollBoxes> RollMarks(const FrameList& frames) {
  std::array<std::string, kRollBoxes> boxes{};
  for (size_t j = 0; j < frames.size() && j < 3; ++j) {
    const std::vector<int32_t>& rolls = frames[j].PerFrameScore;
    // Frames start at boxes 0, 2 and 4; the last one may fill 4, 5 and 6.
    const size_t base = 2 * j;
    if (j < 2) {
      if (rolls.size() == 1 && rolls[0] == 10) {
        boxes[base] = "X";
      } else if (rolls.size() == 2 && rolls[0] + rolls[1] == 10) {
        boxes[base] = std::to_string(rolls[0]);
        boxes[base + 1] = "/";
      } else {
        for (size_t k = 0; k < rolls.size() && k < 2; ++k)
          boxes[base + k] = std::to_string(rolls[k]);
      }
      continue;
    }
    for (size_t k = 0; k < rolls.size() && k < 3; ++k) {
      if (k == 1 && rolls[0] + rolls[1] == 10) {
        // The second ball of the last frame can bring the sum to 10 in two ways: 7 then 3 is a
        // spare, "/", while 10 then 0 is a strike followed by a miss, "-".
        boxes[base + k] = rolls[0] == 10 && rolls[1] == 0 ? "-" : "/";
      } else {
        boxes[base + k] = rolls[k] == 10 ? "X" : std::to_string(rolls[k]);
      }
    }
  }
  for (std::string& mark : boxes) {
    if (mark == "10") mark = "X";
    // Zeros are replaced at the end, so a frame of 0 and 10 reads "-" and "/".
    if (mark == "0") mark = "-";
  }
  return boxes;
}

int LatestRollBox(const FrameList& frames) {
  if (frames.empty() || frames.back().PerFrameScore.empty()) return -1;
  // A strike in frame 2 gives 4 + 1 - 3 = box 2; the third ball of frame 3 gives 6 + 3 - 3 = box
  // 6.
  const int box = 2 * static_cast<int>(frames.size()) +
                  static_cast<int>(frames.back().PerFrameScore.size()) - 3;
  return box >= 0 && box < static_cast<int>(kRollBoxes) ? box : -1;
}

}  // namespace scoring

namespace {

int Sum(const ScoreDataClass& f) {
  int s = 0;
  for (int32_t r : f.PerFrameScore) s += r;
  return s;
}

ui::Text* BonusBoxFor(int frame) {
  if (IsTwoPlayerGame()) {
    // The match sheet picks the boxes by the current player, so this has to run before the turn
    // changes.
    const ScorePanelMfController* sheet = ScorePanelMfController::Inst();
    return sheet != nullptr ? sheet->GetBonusObj(frame) : nullptr;
  }
  const ScorePanelSfController* sheet = ScorePanelSfController::Inst();
  return sheet != nullptr ? sheet->GetBonusObj(frame) : nullptr;
}

// The grand total is left alone while the last frame is still open.
bool GrandTotalWaits(const FrameList& frames) {
  const ScoreDataClass& last = frames.back();
  const size_t n = last.PerFrameScore.size();
  const int sum = Sum(last);
  // Before the third frame, a strike or a second ball is enough to show a running total; a lone
  // first ball of 9 or less is not.
  if (frames.size() < 3) return n <= 1 && sum <= 9;
  if (n == 1) return true;
  // A strike or spare in the last frame still has a third ball to come.
  return n == 2 && (last.PerFrameScore[0] == 10 || sum == 10);
}

}  // namespace

void GamePlayManager::SetScoreBoard(const FrameList& frames, const TextLabels& boxes,
                                    bool isPause) {
  const std::array<std::string, scoring::kRollBoxes> marks = scoring::RollMarks(frames);
  for (size_t i = 0; i < marks.size() && i < boxes.size(); ++i) {
    // An empty mark leaves the box's text as it is.
    if (marks[i].empty()) continue;
    if (ui::Text* box = boxes[i].get()) box->SetText(marks[i]);
  }
  if (isPause) return;
  const int latest = scoring::LatestRollBox(frames);
  if (latest < 0 || latest >= static_cast<int>(boxes.size())) return;
  ui::Text* box = boxes[static_cast<size_t>(latest)].get();
  if (box == nullptr) return;
  if (ScoreBoardController* board = ScoreBoardController::Inst())
    board->CurrentScoreAnimText = TextLabel(box);
  box->SetColour({0.0f, 0.0f, 0.0f, 0.0f});
}

void GamePlayManager::SetRoundText(FrameList& frames, const TextLabels& totals,
                                   const TextLabel& grandTotal, bool isPause) {
  scoring::ApplyFrameTotals(frames);
  ScoreBoardController* board = ScoreBoardController::Inst();
  for (size_t i = 0; i < frames.size(); ++i) {
    ScoreDataClass& frame = frames[i];
    const TextLabel label = i < totals.size() ? totals[i] : TextLabel();
    // Only frames 1 and 2 can carry a bonus, because ApplyFrameTotals leaves the third frame's at
    // 0.
    if (frame.BonusToAdd >= 1) {
      if (board != nullptr) {
        // The three lists are parallel: one entry goes into each, even if a label is missing, so
        // that equal indexes describe the same bonus.
        board->AllBonusTxt.push_back(label);
        board->ScoreForBonus.push_back(frame.BonusToAdd);
        board->BonusPosTxt.push_back(TextLabel(BonusBoxFor(static_cast<int>(i))));
      }
      // Cleared so that the next refresh does not announce the bonus again.
      frame.BonusToAdd = 0;
    }
    const bool shown = (!frame.PerFrameScore.empty() && frame.PerFrameScore[0] == 10) ||
                       frame.PerFrameScore.size() >= 2;
    if (!shown) continue;
    ui::Text* text = label.get();
    const std::string value = std::to_string(frame.RoundTotal);
    if (isPause) {
      // Outside catch-up a total is queued, not written, and only if it is at least 1 and differs
      // from the text shown. A last frame that is still open has a RoundTotal of 0 and so is not
      // queued.
      if (text != nullptr) text->SetText(value);
    } else if (frame.RoundTotal >= 1 && text != nullptr && text->text() != value &&
               board != nullptr) {
      board->CurrentTotalTxt.push_back(label);
      board->TotalScore.push_back(frame.RoundTotal);
    }
  }
  if (frames.empty() || GrandTotalWaits(frames)) return;
  const int32_t t = frames.back().RoundTotal;
  ui::Text* grand = grandTotal.get();
  if (t == 0 || grand == nullptr || grand->text() == std::to_string(t)) return;
  if (isPause) {
    grand->SetText(std::to_string(t));
  } else if (board != nullptr) {
    board->CurrentTotalTxt.push_back(grandTotal);
    board->TotalScore.push_back(t);
  }
}

}  // namespace lb
