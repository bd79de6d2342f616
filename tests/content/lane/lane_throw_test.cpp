#include "content/lane/lane_throw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/random.h"
#include "game/scoring/scoring_rules.h"

namespace lb::lane {
namespace {

using lane_rules::kBallSlotCount;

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

// Five lines across the aiming range: its ends, its middle and halfway between.
constexpr float kLines[] = {kMinXForDrag, 17.34f, kCenterX, 25.46f, kMaxXForDrag};

// The game's split: the first ball of a frame leaves pins on both sides with the middle gone.
bool IsSplit(const ThrowResult& r) {
  std::array<bool, kPinCount> standing{};
  for (int i = 0; i < kPinCount; ++i)
    standing[static_cast<size_t>(i)] = !r.down[static_cast<size_t>(i)];
  FrameList frames(1);
  frames[0].PerFrameScore = {r.pins_down};
  return scoring::IsSplitRack(frames, standing);
}

struct BandTally {
  int throws = 0;
  int strikes = 0;
  int pins = 0;
  int splits = 0;
  void Add(const ThrowResult& r) {
    ++throws;
    strikes += r.strike ? 1 : 0;
    pins += r.pins_down;
    splits += IsSplit(r) ? 1 : 0;
  }
  double StrikeRate() const { return throws > 0 ? static_cast<double>(strikes) / throws : 0.0; }
};

// The part of lane-calibrate's grid aimed at the pocket: every other line, the aims half a pin
// spacing either side of the head pin in quarter spacings, each spin and each ball, binned as the
// tool bins them, by where the ball really met the rack.
class LanePocket : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (float x : kLines) {
      for (int quarters = -2; quarters <= 2; ++quarters) {
        const float target = kCenterX + kPinSpacing * static_cast<float>(quarters) / 4.0f;
        for (float spin : {-2500.0f, 0.0f, 2500.0f}) {
          for (int slot = 0; slot < kBallSlotCount; ++slot) {
            const ThrowResult r = SimulateThrow(Throw(x, TurnTowards(x, target), slot, spin));
            ASSERT_TRUE(r.reached_head_pin);
            const int band = PocketBand(r);
            bands_[band].Add(r);
            by_slot_[static_cast<size_t>(slot)][band].Add(r);
          }
        }
      }
    }
  }
  using Bands = std::map<int, BandTally>;  // by PocketBand
  static BandTally Band(int band) {
    const auto it = bands_.find(band);
    return it == bands_.end() ? BandTally{} : it->second;
  }
  static const Bands& Slot(int slot) { return by_slot_[static_cast<size_t>(slot)]; }

 private:
  static inline Bands bands_;
  static inline std::array<Bands, kBallSlotCount> by_slot_;
};

TEST_F(LanePocket, AQuarterSpacingEitherSideStrikesAndTheNextBandMostly) {
  for (int side : {-1, 1}) {
    const BandTally best = Band(2 * side);
    const BandTally next = Band(3 * side);
    ASSERT_GE(best.throws, 10) << side;
    ASSERT_GE(next.throws, 10) << side;
    EXPECT_GE(best.StrikeRate(), 0.75) << best.strikes << " of " << best.throws << " side " << side;
    EXPECT_GE(next.StrikeRate(), 0.5) << next.strikes << " of " << next.throws << " side " << side;
  }
}

TEST_F(LanePocket, HeadOnHitsLeavePinsAndSplitTheRack) {
  const BandTally head_on = Band(0);
  ASSERT_GE(head_on.throws, 10);
  EXPECT_LT(head_on.StrikeRate(), 0.1) << head_on.strikes << " of " << head_on.throws;
  EXPECT_LT(head_on.pins, 9 * head_on.throws) << "a head-on hit leaves pins standing";
  EXPECT_GE(head_on.splits, 1) << "some head-on hits split the rack";
}

// The heavy ball deflects less off the pins than the light one on the same lines, so more of its
// pocket hits (an eighth to three eighths of a spacing either side) carry.
TEST_F(LanePocket, TheHeavyBallCarriesThePocketMoreOftenThanTheLightOne) {
  auto pocket = [](int slot) {
    BandTally t;
    for (const auto& [band, tally] : Slot(slot)) {
      if (band == 0 || std::abs(band) > 3) continue;
      t.throws += tally.throws;
      t.strikes += tally.strikes;
    }
    return t;
  };
  const BandTally light = pocket(0);
  const BandTally heavy = pocket(2);
  EXPECT_GT(heavy.StrikeRate(), light.StrikeRate())
      << "heavy " << heavy.strikes << " of " << heavy.throws << ", light " << light.strikes
      << " of " << light.throws;
}

// A coarse grid of what a player might throw (every line, aims across the whole rack, each spin):
// strikes stay the reward of a good throw, and gutter balls stay rare.
TEST(LaneThrow, AcrossTheRackStrikesStayRareAndGuttersRarer) {
  int throws = 0, strikes = 0, gutters = 0;
  for (float x : kLines) {
    for (int aim = -3; aim <= 3; ++aim) {
      const float target = kCenterX + 0.5f * kPinSpacing * static_cast<float>(aim);
      const float yaw = std::clamp(TurnTowards(x, target), -6.0f, 6.0f);
      for (float spin : {-2500.0f, 0.0f, 2500.0f}) {
        const int slot = throws % 3;
        const ThrowResult r = SimulateThrow(Throw(x, yaw, slot, spin));
        ++throws;
        strikes += r.strike ? 1 : 0;
        gutters += r.gutter ? 1 : 0;
      }
    }
  }
  EXPECT_GE(strikes * 20, throws) << strikes << " of " << throws;     // at least 5 %
  EXPECT_LE(strikes * 5, throws * 2) << strikes << " of " << throws;  // at most 40 %
  EXPECT_LE(gutters * 50, throws) << gutters << " of " << throws;     // at most 2 %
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

// Full spin skids on the oil and hooks where it ends: whichever ball and way, the ball has barely
// turned by the oil's end and is moving sideways, the spin's way, well over twice as fast by the
// time it reaches the pins.
TEST(LaneThrow, FullSpinSkidsOnTheOilAndHooksAfterIt) {
  for (int slot = 0; slot < 3; ++slot) {
    for (float spin : {-2500.0f, 2500.0f}) {
      const ThrowResult r = SimulateThrow(Throw(kCenterX, 0.0f, slot, spin));
      SCOPED_TRACE(testing::Message() << "slot " << slot << " spin " << spin);
      ASSERT_TRUE(r.reached_oil_end && r.reached_pins);
      // Positive spin turns the ball towards smaller x.
      const float way = spin > 0.0f ? -1.0f : 1.0f;
      EXPECT_GT(r.ball_vx_at_pins * way, 1.5f) << r.ball_vx_at_pins;
      EXPECT_GT(r.ball_vx_at_pins * way, 2.0f * std::abs(r.ball_vx_at_oil_end))
          << r.ball_vx_at_oil_end << " at the oil's end, " << r.ball_vx_at_pins << " at the pins";
    }
  }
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
