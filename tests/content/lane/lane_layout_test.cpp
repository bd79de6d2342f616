#include <gtest/gtest.h>

#include <cmath>

#include "content/lane/lane_layout.h"
#include "content/lane/lane_physics.h"

namespace lb::lane {
namespace {

TEST(LaneLayout, PinNumbersFollowTheSplitTestsRack) {
  const auto spots = PinSpots();
  // Back row 0-3 from smaller to larger x, third row 4-6, second row 7-8, head pin 9.
  for (int i : {0, 1, 2}) EXPECT_LT(spots[i].x, spots[i + 1].x);
  for (int i : {4, 5}) EXPECT_LT(spots[i].x, spots[i + 1].x);
  EXPECT_LT(spots[7].x, spots[8].x);
  EXPECT_FLOAT_EQ(spots[kHeadPin].x, kCenterX);
  for (int i = 0; i < 9; ++i) EXPECT_GT(spots[i].z, spots[kHeadPin].z);
  EXPECT_FLOAT_EQ(spots[0].z, spots[3].z);
  EXPECT_GT(spots[0].z, spots[4].z);
  EXPECT_GT(spots[4].z, spots[7].z);
  // 0 and 4 along one edge, 3 and 6 along the other; 12 in between neighbours.
  EXPECT_NEAR(glm::distance(spots[0], spots[4]), kPinSpacing, 1e-4f);
  EXPECT_NEAR(glm::distance(spots[3], spots[6]), kPinSpacing, 1e-4f);
  EXPECT_NEAR(glm::distance(spots[9], spots[7]), Inches(12.0f), 1e-4f);
  EXPECT_GT(spots[kHeadPin].z, 110.0f);
  EXPECT_LT(spots[0].z, kFallenZ - 10.0f);
}

TEST(LaneLayout, FitsTheGamesConstantsAndTheEndOfTrackView) {
  // The whole aiming range is on the lane; the side boundaries are out past the lane, inside the
  // side boards' reach.
  EXPECT_LT(kLaneMinX, kMinXForDrag - kBallRadius);
  EXPECT_GT(kLaneMaxX, kMaxXForDrag + kBallRadius);
  EXPECT_LT(kGutterOuterMinX, kMinXBoundary);
  EXPECT_GT(kGutterOuterMaxX, kMaxXBoundary);
  EXPECT_NEAR(kBallRestPosition.y, kBallRadius, 1e-6f);
  // The end-of-track camera's view centre lands on the rack.
  const Vec3 eye(21.4f, 25.0f, 70.0f);
  const Vec3 forward = ForwardOf(EulerToQuat(Vec3(23.0f, 0.0f, 0.0f)));
  const float z_on_deck = eye.z + forward.z * (eye.y / -forward.y);
  EXPECT_GT(z_on_deck, kHeadPinZ);
  EXPECT_LT(z_on_deck, kBackRowZ);
  // Trigger: behind the back row's standing pins, and ending short of the deck's edge, so a ball
  // at rest in the pit (a radius or more from the deck's face) is never inside it.
  EXPECT_GT(kTriggerCenter.z - kTriggerHalfExtents.z, kBackRowZ + Inches(4.766f / 2.0f));
  EXPECT_LT(kTriggerCenter.z + kTriggerHalfExtents.z, kDeckEndZ);
  EXPECT_LT(kTriggerCenter.y - kTriggerHalfExtents.y, kPitFloorY);
}

TEST(LaneLayout, PinHullIsTheProfilesConvexPartWithAComputedInertia) {
  const std::vector<Vec3> hull = PinHull(10);
  float top = 0.0f, widest = 0.0f;
  for (const Vec3& p : hull) {
    top = std::max(top, p.y);
    widest = std::max(widest, std::sqrt(p.x * p.x + p.z * p.z));
  }
  EXPECT_NEAR(top, kPinHeight, 1e-4f);
  EXPECT_NEAR(widest, Inches(4.766f / 2.0f), 1e-4f);
  EXPECT_LT(hull.size(), 12u * 10u) << "concave and nearly straight points are dropped";
  EXPECT_NEAR(PinProfile().front().x, Inches(2.031f / 2.0f), 1e-4f);

  physics::PhysicsWorld world;
  const physics::BodyId pin = world.CreateBody(PinBodyDesc(kHeadPin));
  ASSERT_TRUE(world.IsValid(pin));
  EXPECT_NEAR(world.WorldCenterOfMass(pin).y - PinSpots()[kHeadPin].y,
              kPinHeight * kPinCenterOfMassFraction, 1e-4f);
  const Vec3 inertia = world.LocalInertia(pin);
  // Symmetric about the pin's axis; a box around the pin would give (h^2 + w^2) m / 12 about x.
  EXPECT_NEAR(inertia.x, inertia.z, inertia.x * 1e-3f);
  EXPECT_LT(inertia.y, inertia.x);
  const float w = 2.0f * widest;
  const float box_guess = kPinMass * (kPinHeight * kPinHeight + w * w) / 12.0f;
  EXPECT_GT(std::abs(inertia.x - box_guess), 0.05f * box_guess);
  EXPECT_NEAR(glm::distance(world.Position(pin), PinSpots()[kHeadPin]), 0.0f, 1e-5f);
}

TEST(LaneLayout, AimLineBouncesOffTheSideBoardsAndStopsAtAPin) {
  physics::PhysicsWorld world;
  const LaneBodies lane = BuildLanePhysics(world);
  const physics::BodyId ball = CreateBall(world, kBallRestPosition, 0.0f, 5.0f);
  auto hit = world.RayCast(kBallRestPosition, kForward, 1000.0f, {.ignore = ball});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(world.Tag(hit->body), "pin");
  EXPECT_EQ(world.UserValue(hit->body), static_cast<uint64_t>(kHeadPin));
  EXPECT_EQ(hit->body, lane.pins[kHeadPin]);

  const Vec3 from(kMinXForDrag, kBallRadius, kBallRestPosition.z);
  const Vec3 dir = ForwardOf(EulerToQuat(Vec3(0.0f, -6.0f, 0.0f)));
  hit = world.RayCast(from, dir, 1000.0f, {.ignore = ball});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(world.Tag(hit->body), "side_board_left");
  EXPECT_NEAR(hit->point.x, kGutterOuterMinX, 1e-3f);
  EXPECT_NEAR(hit->normal.x, 1.0f, 1e-4f);
  // The trigger never stops a ray.
  hit = world.RayCast(Vec3(kCenterX, 4.0f, kDeckEndZ + 0.5f), kForward, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(world.Tag(hit->body), "back_cushion");
}

// Where the oil ends and where the deck begins, a ball at full speed carries on along the surface:
// at a joint between two level boxes it met the next box's edge as a wall ahead and jumped by up to
// a unit. Every ball's launch speed, skidding (as it leaves the hand) or rolling, with its steps
// falling anywhere across the joints.
TEST(LaneLayout, BallCrossesTheLanesJointsWithoutJumping) {
  constexpr float kStep = 0.02f;
  constexpr int kPhases = 6;
  const float reach_z = kHeadPinZ - kBallRadius - PinBellyRadius();
  for (int slot = 0; slot < lane_rules::kBallSlotCount; ++slot) {
    const float speed = lane_rules::LaunchForce(slot) * kStep / lane_rules::BallMass(slot);
    for (const bool rolling : {false, true}) {
      for (int phase = 0; phase < kPhases; ++phase) {
        physics::PhysicsWorld world;
        BuildLanePhysics(world);
        const float start_z =
            kOilEndZ - 20.0f + speed * kStep * static_cast<float>(phase) / kPhases;
        const physics::BodyId ball = CreateBall(world, Vec3(kCenterX, kBallRadius, start_z), 0.0f,
                                                lane_rules::BallMass(slot));
        world.SetLinearVelocity(ball, Vec3(0.0f, 0.0f, speed));
        world.SetAngularVelocity(ball, Vec3(rolling ? speed / kBallRadius : 0.0f, 0.0f, 0.0f));
        float highest = 0.0f;
        while (world.Position(ball).z < reach_z) {
          world.Step(kStep);
          highest = std::max(highest, world.Position(ball).y);
        }
        EXPECT_LT(highest, kBallRadius + 0.05f)
            << "slot " << slot << (rolling ? " rolling" : " skidding") << " from z " << start_z;
      }
    }
  }
}

TEST(LaneLayout, FallenTest) {
  EXPECT_FALSE(PinIsDown(Vec3(0.0f), EulerToQuat(Vec3(5.0f, 0.0f, 0.0f))));
  EXPECT_TRUE(PinIsDown(Vec3(0.0f), EulerToQuat(Vec3(5.01f, 0.0f, 0.0f))));
  EXPECT_TRUE(PinIsDown(Vec3(0.0f, 0.0f, 150.01f), Quat(1, 0, 0, 0)));
  EXPECT_FALSE(PinIsDown(Vec3(0.0f, 0.0f, 150.0f), Quat(1, 0, 0, 0)));
}

TEST(LanePit, PinsRestingInThePitSleepAtOnce) {
  struct Case {
    Vec3 position;
    bool in_pit;
  };
  const Case cases[] = {
      {PinSpots()[0], false},
      {Vec3(kCenterX, 0.5f, kDeckEndZ + 1.0f), false},  // sliding off the edge at deck height
      {Vec3(kCenterX, -5.0f, kDeckEndZ + 1.0f), true},
      {Vec3(kCenterX, -4.0f, kBackWallZ - 3.0f), true},
      {Vec3(kLaneMinX - 2.0f, -1.5f, kDeckEndZ - 1.0f), false},  // in the gutter
  };
  for (const Case& c : cases) EXPECT_EQ(InPit(c.position), c.in_pit) << c.position.z;

  // The same pin dropped lying down onto the deck and into the pit.
  physics::PhysicsWorld world;
  const LaneBodies lane = BuildLanePhysics(world);
  const physics::BodyId on_deck = lane.pins[0];
  const physics::BodyId in_pit = lane.pins[3];
  const Quat lying = EulerToQuat(Vec3(0.0f, 0.0f, 90.0f));
  world.SetPose(on_deck, Vec3(kCenterX, 1.6f, kDeckStartZ + 2.0f), lying, true);
  world.SetPose(in_pit, Vec3(kCenterX, -4.0f, kBackWallZ - 6.0f), lying, true);
  auto step = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) {
      world.Step(0.02f);
      for (physics::BodyId pin : lane.pins) UpdatePitSleep(world, pin, PinBodySettings());
    }
  };
  step(0.4f);
  EXPECT_TRUE(world.IsSleeping(in_pit));
  EXPECT_FALSE(world.IsSleeping(on_deck)) << "a fallen pin on the deck may still be hit";
  EXPECT_FLOAT_EQ(world.SleepDelay(in_pit), PitBodySettings().sleep_delay);
  EXPECT_FLOAT_EQ(world.SleepDelay(on_deck), PinBodySettings().sleep_delay);
  step(1.5f);
  EXPECT_TRUE(world.IsSleeping(on_deck));
  EXPECT_TRUE(PinIsDown(world.Position(in_pit), world.Rotation(in_pit)));

  // Put back on its spot, the pin has the settings of a pin on the deck again.
  world.SetPose(in_pit, PinSpots()[3], Quat(1, 0, 0, 0), true);
  step(0.02f);
  EXPECT_FLOAT_EQ(world.SleepDelay(in_pit), PinBodySettings().sleep_delay);
}

}  // namespace
}  // namespace lb::lane
