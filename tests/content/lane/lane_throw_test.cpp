#include "content/lane/lane_throw.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace lb::lane {
namespace {

ThrowInput Throw(float x, float yaw, int slot = 1, float spin = 0.0f) {
  return ThrowInput{x, yaw, slot, kBallMasses[static_cast<size_t>(slot)], spin};
}

TEST(LaneThrow, SameThrowTwiceKnocksDownTheSamePins) {
  const ThrowInput in = Throw(22.0f, 0.5f, 1, 1200.0f);
  const ThrowResult a = SimulateThrow(in);
  const ThrowResult b = SimulateThrow(in);
  EXPECT_EQ(a.down, b.down);
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(a.ball_x_at_head_pin, b.ball_x_at_head_pin);
}

TEST(LaneThrow, CentreLineKnocksTheHeadPinAndAtLeastFive) {
  const ThrowResult r = SimulateThrow(Throw(kCenterX, 0.0f, 1));
  EXPECT_TRUE(r.down[kHeadPin]);
  EXPECT_GE(r.pins_down, 5);
  EXPECT_FALSE(r.gutter);
  EXPECT_FALSE(r.left_sideways);
}

TEST(LaneThrow, APocketLineStrikes) {
  const ThrowResult r = SimulateThrow(Throw(23.43f, 0.0f, 1));
  EXPECT_TRUE(r.strike) << r.pins_down;
}

TEST(LaneThrow, EndsOfTheAimingRangeTurnedOutwardsAreGutterBalls) {
  for (const ThrowInput& in : {Throw(kMinXForDrag, -6.0f), Throw(kMaxXForDrag, 6.0f)}) {
    const ThrowResult r = SimulateThrow(in);
    EXPECT_TRUE(r.gutter) << in.x;
    EXPECT_EQ(r.pins_down, 0) << in.x;
    EXPECT_FALSE(r.roll_timed_out) << "the gutter leads into the pit and through the trigger";
  }
}

TEST(LaneThrow, FullLeftAndRightSpinPartBeforeTheHeadPin) {
  const ThrowResult left = SimulateThrow(Throw(kCenterX, 0.0f, 1, -2500.0f));
  const ThrowResult right = SimulateThrow(Throw(kCenterX, 0.0f, 1, 2500.0f));
  ASSERT_TRUE(left.reached_head_pin && right.reached_head_pin);
  EXPECT_GE(std::abs(left.ball_x_at_head_pin - right.ball_x_at_head_pin), 3.0f)
      << left.ball_x_at_head_pin << " vs " << right.ball_x_at_head_pin;
}

TEST(LaneThrow, RandomThrowsStaySane) {
  Random random(7);
  for (int i = 0; i < 30; ++i) {
    const int slot = random.Range(0, 3);
    const ThrowInput in = Throw(random.Range(kMinXForDrag, kMaxXForDrag), random.Range(-6.0f, 6.0f),
                                slot, random.Range(-4000.0f, 4000.0f));
    const ThrowResult r = SimulateThrow(in);
    SCOPED_TRACE(testing::Message() << "x=" << in.x << " yaw=" << in.yaw_degrees
                                    << " spin=" << in.spin << " slot=" << slot);
    EXPECT_FALSE(r.any_nan);
    EXPECT_FALSE(r.pin_left_world);
    EXPECT_FALSE(r.roll_timed_out);
    EXPECT_FALSE(r.settle_capped);
    EXPECT_GE(r.pins_down, 0);
    EXPECT_LE(r.pins_down, 10);
    EXPECT_LE(r.settle_seconds, 10.0f);
  }
}

}  // namespace
}  // namespace lb::lane
