#include "content/lane/lane_throw.h"

#include <gtest/gtest.h>

#include <cmath>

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

// The turn from line x that brings a ball without spin to target_x at the head pin's row.
float TurnTowards(float x, float target_x) {
  return std::atan2(target_x - x, kHeadPinZ - kBallRestPosition.z) * kRadToDeg;
}

TEST(LaneThrow, PocketHitsMostlyStrikeAndHeadOnHitsRarely) {
  // Full and light hits in both pockets (1.5 and 2.5 units either side of the head pin) and the
  // head pin itself, from five lines across the aiming range with each ball.
  const float lines[] = {kMinXForDrag, 17.34f, kCenterX, 25.46f, kMaxXForDrag};
  int pocket_strikes = 0, pocket_throws = 0, pocket_pins = 0, head_on_strikes = 0;
  for (float x : lines) {
    for (int slot = 0; slot < 3; ++slot) {
      for (float offset : {-2.5f, -1.5f, 1.5f, 2.5f}) {
        const ThrowResult r = SimulateThrow(Throw(x, TurnTowards(x, kCenterX + offset), slot));
        EXPECT_TRUE(r.down[kHeadPin]) << x << " " << offset << " slot " << slot;
        pocket_strikes += r.strike ? 1 : 0;
        pocket_pins += r.pins_down;
        ++pocket_throws;
      }
      head_on_strikes += SimulateThrow(Throw(x, TurnTowards(x, kCenterX), slot)).strike ? 1 : 0;
    }
  }
  // Most strike (before the lane was tuned, 28 of these 60 did).
  EXPECT_GE(pocket_strikes * 2, pocket_throws) << pocket_strikes << " of " << pocket_throws;
  EXPECT_GE(pocket_pins, 9 * pocket_throws) << "the others leave about one pin";
  EXPECT_LE(head_on_strikes * 3, pocket_strikes) << "a head-on hit splits the rack";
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
