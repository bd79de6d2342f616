/*
 * Computes totals, completion, the roll word and the split test from the rolls alone. Most
 * functions only read the frames. ApplyFrameTotals also builds on the totals left by its earlier
 * runs, so it has to run after each roll, once, in order.
 */
#include "game/scoring/scoring_rules.h"

#include <numeric>

namespace lb::scoring {
namespace {

int Sum(const ScoreDataClass& f) {
  return std::accumulate(f.PerFrameScore.begin(), f.PerFrameScore.end(), 0);
}
int RollAt(const ScoreDataClass& f, size_t k) {
  // A roll not yet made counts as 0, so callers can test two rolls without checking the size.
  return k < f.PerFrameScore.size() ? f.PerFrameScore[k] : 0;
}

}  // namespace

void ApplyFrameTotals(FrameList& frames) {
  if (frames.size() == 1) {
    frames[0].RoundTotal = Sum(frames[0]);
    frames[0].BonusToAdd = 0;
  } else if (frames.size() == 2) {
    const int s2 = Sum(frames[1]);
    if (s2 == 10 || frames[1].PerFrameScore.size() == 2) {
      // A RoundTotal still at exactly 10 means frame 1 was a strike or spare whose bonus is
      // unpaid. With X, then 3 and 4, frame 1 becomes 17 and frame 2 becomes 24.
      if (frames[0].RoundTotal == 10) {
        frames[0].BonusToAdd = s2;
        frames[0].RoundTotal += s2;
      }
      frames[1].RoundTotal = frames[0].RoundTotal + s2;
    }
    frames[1].BonusToAdd = 0;
  } else if (frames.size() >= 3) {
    const ScoreDataClass& f3 = frames[2];
    const int s3 = Sum(f3);
    // Two balls end the last frame only below 10 pins; 10 then 0 still waits for a third.
    const bool over = f3.PerFrameScore.size() == 3 || (f3.PerFrameScore.size() == 2 && s3 <= 9);
    if (over) {
      const int s2 = Sum(frames[1]);
      if (s2 == 10) {
        // After two strikes frame 1 also earns the last frame. With strikes throughout, frame 1
        // goes from 20 to 50, frame 2 becomes 50 + 30 + 10 = 90 and frame 3 becomes 120. The += is
        // why a second run for the same roll would pay twice.
        if (RollAt(frames[1], 0) == 10 && RollAt(frames[0], 0) == 10) {
          frames[0].BonusToAdd = s3;
          frames[0].RoundTotal += s3;
        }
        frames[1].BonusToAdd = s3;
        frames[1].RoundTotal = frames[0].RoundTotal + s3 + s2;
      }
      frames[2].RoundTotal = frames[1].RoundTotal + s3;
    }
    frames[2].BonusToAdd = 0;
  }
}

bool LastFrameComplete(const FrameList& frames) {
  if (frames.size() != 3) return false;
  const ScoreDataClass& f3 = frames[2];
  const size_t n = f3.PerFrameScore.size();
  if (n <= 1) return false;
  if (RollAt(f3, 0) == 10 || RollAt(f3, 0) + RollAt(f3, 1) == 10) return n == 3;
  return n == 2;
}

bool SpareShot(const FrameList& frames) {
  if (frames.size() != 3) return false;
  const ScoreDataClass& f3 = frames[2];
  if (f3.PerFrameScore.size() == 2) return RollAt(f3, 0) + RollAt(f3, 1) == 10;
  if (f3.PerFrameScore.size() == 1) return RollAt(f3, 0) == 10;
  return false;
}

std::string RollWord(const FrameList& frames, bool is_split, std::string* sound_id) {
  // Cleared first, so that every word without a sound leaves it empty.
  if (sound_id != nullptr) sound_id->clear();
  if (frames.empty() || frames.back().PerFrameScore.empty()) return "None";
  if (is_split) return "Split";
  const ScoreDataClass& current = frames.back();
  // The order of the tests matters: a split wins over everything, and a miss is named before
  // spares and strikes are looked for.
  if (current.PerFrameScore.back() == 0) {
    if (sound_id != nullptr) *sound_id = "Open";
    return "Open";
  }
  if (current.PerFrameScore.size() == 2 && RollAt(current, 0) + RollAt(current, 1) == 10) {
    if (sound_id != nullptr) *sound_id = "Spare";
    return "Spare";
  }
  // The run of 10-pin rolls at the end of all the player's rolls.
  int run = 0;
  // Counts backwards across frames until a roll other than 10. Rolls of X, X and then X in the
  // last frame give a run of 3.
  for (auto f = frames.rbegin(); f != frames.rend(); ++f) {
    bool broken = false;
    for (auto r = f->PerFrameScore.rbegin(); r != f->PerFrameScore.rend(); ++r) {
      if (*r != 10) {
        broken = true;
        break;
      }
      ++run;
    }
    if (broken) break;
  }
  switch (run) {
    case 1:
      if (sound_id != nullptr) *sound_id = "Strike";
      return "Strike";
    case 2:
      return "Double";
    case 3:
      return "Tripple";
    case 4:
      return "Fourth";
    case 5:
      return "Perfect";
    default:
      return "None";
  }
}

bool IsSplitRack(const FrameList& frames, const std::array<bool, 10>& standing) {
  if (frames.empty() || frames.back().PerFrameScore.size() > 1) return false;
  // Each of these six must be down; then one of 0 and 4, and one of 3 and 6, must stand. Standing
  // 0 and 6 pass, 0 and 1 do not.
  for (int i : {1, 2, 5, 7, 8, 9}) {
    if (standing[static_cast<size_t>(i)]) return false;
  }
  if (!standing[0] && !standing[4]) return false;
  return standing[3] || standing[6];
}

}  // namespace lb::scoring
