// Frame pacing: when presenting waits for the display nothing is paced; otherwise the display's
// refresh rate (60 when it does not say), never more than the game asks for; and a claim of vsync
// is only believed while frames take most of a refresh.
#include "engine/app/frame_pacing.h"

#include <gtest/gtest.h>

namespace lb {
namespace {

TEST(FramePacing, WithoutVsyncFramesFollowTheDisplayOrWhatTheGameAsksIfLess) {
  const struct {
    bool vsync;
    int display;
    int game;
    int paced;
  } cases[] = {
      {true, 60, 1000, 0},                           // presenting waits for the display
      {false, 0, 1000, 60},                          // the display does not say: 60
      {false, 144, 1000, 144}, {false, 60, 30, 30},  // the game asks for fewer
      {false, 0, 0, 60},                             // the game asks for nothing in particular
      {false, -5, -1, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.vsync << " " << c.display << " " << c.game);
    EXPECT_EQ(PacedFrameRate(c.vsync, c.display, c.game), c.paced);
  }
}

TEST(FramePacing, AClaimOfVsyncIsBelievedOnlyWhileFramesTakeMostOfARefresh) {
  EXPECT_FALSE(PresentingWaitsForDisplay(false, 16.7, 60));
  EXPECT_TRUE(PresentingWaitsForDisplay(true, 0.0, 60)) << "nothing measured yet";
  EXPECT_TRUE(PresentingWaitsForDisplay(true, 16.6, 60));
  EXPECT_FALSE(PresentingWaitsForDisplay(true, 4.0, 60)) << "swaps that return at once";
  EXPECT_TRUE(PresentingWaitsForDisplay(true, 6.5, 144));
  EXPECT_FALSE(PresentingWaitsForDisplay(true, 6.0, 0)) << "unknown refresh: 60";
}

}  // namespace
}  // namespace lb
