// The roll marks of the score sheet, box by box.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/scoring/score_sheet.h"
#include "tests/game/scoring/score_frames.h"

namespace lb {
namespace {

using Marks = std::array<std::string, scoring::kRollBoxes>;

// A 0 shows as "-", and a 10 as "X" unless it completes a spare, which shows "/". So "0 10"
// opening a frame gives "-", "/", but the same balls after a strike in the last frame give "-",
// "X".
TEST(RollMarks, EveryBoxShowsItsMark) {
  struct Row {
    const char* frames;
    Marks boxes;
  };
  const Row table[] = {
      {"1 2 / 3 4 / X 3 7", {"1", "2", "3", "4", "X", "3", "7"}},  // no spare on a third ball
      {"1 2 / 3 4 / X 0 10", {"1", "2", "3", "4", "X", "-", "X"}},
      {"1 2 / 3 4 / 0 10 5", {"1", "2", "3", "4", "-", "/", "5"}},
      {"1 2 / 3 4 / X X 0", {"1", "2", "3", "4", "X", "X", "-"}},
      {"1 2 / 3 4 / 3 7 10", {"1", "2", "3", "4", "3", "/", "X"}},
      // A strike fills the first box of its frame only.
      {"X / X / 3 4", {"X", "", "X", "", "3", "4", ""}},
      {"0 10", {"-", "/", "", "", "", "", ""}},
      {"0 0 / 5", {"-", "-", "5", "", "", "", ""}},
      {"5 5 / 0 9", {"5", "/", "-", "9", "", "", ""}},
      {"", {"", "", "", "", "", "", ""}},
  };
  for (const Row& row : table) {
    EXPECT_EQ(scoring::RollMarks(test::Frames(row.frames)), row.boxes) << row.frames;
  }
}

// The box is twice the frame index plus the ball index, both from 0: the third ball of the last
// frame is 2 * 2 + 2 = 6. Only the newest frame is looked at, so without rolls there it gives -1,
// even when earlier frames have some.
TEST(RollMarks, LatestRollBox) {
  EXPECT_EQ(scoring::LatestRollBox(test::Frames("3")), 0);
  EXPECT_EQ(scoring::LatestRollBox(test::Frames("3 4")), 1);
  EXPECT_EQ(scoring::LatestRollBox(test::Frames("X / 3")), 2);
  EXPECT_EQ(scoring::LatestRollBox(test::Frames("X / X / X X X")), 6);
  EXPECT_EQ(scoring::LatestRollBox(test::Frames("")), -1);
  EXPECT_EQ(scoring::LatestRollBox(test::Frames("3 4 /")), -1) << "a new frame without rolls";
}

}  // namespace
}  // namespace lb
