// Frame pacing: with vsync nothing is paced; without it, the display's refresh rate (60 when it
// does not say), never more than the game asks for.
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

}  // namespace
}  // namespace lb
