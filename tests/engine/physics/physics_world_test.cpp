/*
 * Tests the rigid body world against closed formulas and against twin scenes. Most tests describe
 * bodies with BodyDesc, create them, push them through forces, velocities or poses, advance with
 * Step and then read the state back through the BodyId. The Ball and Floor helpers give a shared
 * scale: a sphere of radius 2.5 and a slab whose top is at y = 0. Refused input is covered too:
 * creation then returns a null id, and a bad setter value leaves the old one in place. Tolerances
 * are tight where a formula is exact and loose where contacts decide the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/physics/physics_world.h"

namespace lb::physics {
namespace {

constexpr float kStep = 0.02f;

BodyDesc Ball(Vec3 position, float mass = 5.0f) {
  BodyDesc d;
  d.shape = SphereShape{2.5f};
  d.mass = mass;
  d.position = position;
  d.tag = "Ball";
  return d;
}

// The half height of 1 around y = -1 puts the top at y = 0, so a shape's resting height is the
// distance from its centre to its lowest point.
BodyDesc Floor() {
  BodyDesc d;
  d.type = BodyType::kStatic;
  d.shape = BoxShape{Vec3(100.0f, 1.0f, 100.0f)};
  d.position = Vec3(0.0f, -1.0f, 0.0f);
  d.tag = "Floor";
  return d;
}

TEST(PhysicsForces, ForceModesGiveExactVelocityChangesWithSubSteps) {
  struct Case {
    ForceMode mode;
    float mass;
    float value;
    float expected_speed;
  };
  // Force and impulse divide by mass, while acceleration and velocity change ignore it. Force and
  // acceleration also multiply by the step: 30000 * 0.02 / 5 = 120 and 500 * 0.02 = 10, whereas an
  // impulse of 100 on mass 4 gives 25 at any step.
  const Case cases[] = {
      {ForceMode::kForce, 3.5f, 28000.0f, 28000.0f * kStep / 3.5f},
      {ForceMode::kForce, 5.0f, 30000.0f, 30000.0f * kStep / 5.0f},
      {ForceMode::kForce, 7.0f, 32000.0f, 32000.0f * kStep / 7.0f},
      {ForceMode::kForce, 0.25f, 10.0f, 10.0f * kStep / 0.25f},
      {ForceMode::kAcceleration, 7.0f, 500.0f, 500.0f * kStep},
      {ForceMode::kImpulse, 4.0f, 100.0f, 25.0f},
      {ForceMode::kVelocityChange, 9.0f, 12.0f, 12.0f},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, without gravity, so no speed carries over and z is the only
    // motion.
    PhysicsWorld world(PhysicsWorld::Settings{.gravity = Vec3(0.0f)});
    const BodyId ball = world.CreateBody(Ball(Vec3(0.0f, 50.0f, 0.0f), c.mass));
    world.AddForce(ball, Vec3(0.0f, 0.0f, c.value), c.mode);
    world.Step(kStep);
    // The step of 0.02 s is split into two of 0.01 s, yet the speed must come out as for one whole
    // step.
    EXPECT_EQ(world.LastSubSteps(), 2);
    EXPECT_NEAR(world.LinearVelocity(ball).z, c.expected_speed, c.expected_speed * 1e-6f)
        << "mode " << static_cast<int>(c.mode) << " mass " << c.mass;
    // A force acts over one Step only.
    world.Step(kStep);
    EXPECT_NEAR(world.LinearVelocity(ball).z, c.expected_speed, c.expected_speed * 1e-6f);
    // The full speed must apply from the first sub-step. At 120 the ball covers 4.8 in two steps;
    // if the speed built up over the two sub-steps, it would cover 4.2.
    EXPECT_NEAR(world.Position(ball).z, c.expected_speed * 2 * kStep, 1e-3f);
  }
}

TEST(PhysicsForces, TorqueInForceModeGoesThroughTheInverseInertia) {
  PhysicsWorld world(PhysicsWorld::Settings{.gravity = Vec3(0.0f)});
  const BodyId ball = world.CreateBody(Ball(Vec3(0.0f), 5.0f));
  // A solid sphere has 2/5 m r² = 0.4 * 5 * 6.25 = 12.5, so the torque below gives 2500 * 0.02 /
  // 12.5 = 4.
  const float inertia = 0.4f * 5.0f * 2.5f * 2.5f;
  EXPECT_NEAR(world.LocalInertia(ball).x, inertia, 1e-4f);
  world.AddTorque(ball, Vec3(0.0f, 0.0f, 2500.0f), ForceMode::kForce);
  world.Step(kStep);
  EXPECT_NEAR(world.AngularVelocity(ball).z, 2500.0f * kStep / inertia, 1e-4f);
  // A locked body takes no torque at all.
  world.SetAngularVelocity(ball, Vec3(0.0f));
  world.SetRotationLocks(ball, AxisLocks::All());
  world.AddTorque(ball, Vec3(0.0f, 0.0f, 2500.0f), ForceMode::kForce);
  world.Step(kStep);
  EXPECT_EQ(world.AngularVelocity(ball), Vec3(0.0f));
}

TEST(PhysicsGravity, PerBodyGravityAndMassChanges) {
  PhysicsWorld world;
  const BodyId falling = world.CreateBody(Ball(Vec3(0.0f, 100.0f, 0.0f)));
  BodyDesc floating_desc = Ball(Vec3(20.0f, 100.0f, 0.0f));
  floating_desc.use_gravity = false;
  const BodyId floating = world.CreateBody(floating_desc);
  world.SetMass(falling, 7.0f);  // the acceleration stays g
  // 25 steps are 0.5 s, which gives a speed of 98.
  for (int i = 0; i < 25; ++i) world.Step(kStep);
  // Semi-implicit Euler over 50 sub-steps of 0.01 s: v = g t, y drop = g h^2 n(n+1)/2.
  EXPECT_NEAR(world.LinearVelocity(falling).y, -196.0f * 0.5f, 1e-2f);
  // The sum gives 24.99, not the 24.5 of ½gt². Each sub-step moves with the already updated
  // velocity, and the tolerance of 0.01 tells the two apart.
  EXPECT_NEAR(100.0f - world.Position(falling).y, 196.0f * 0.0001f * 50 * 51 / 2, 1e-2f);
  EXPECT_EQ(world.Position(floating), Vec3(20.0f, 100.0f, 0.0f));

  world.SetGravity(Vec3(0.0f, -50.0f, 0.0f));  // a world change leaves "off" off
  world.Step(kStep);
  EXPECT_EQ(world.LinearVelocity(floating), Vec3(0.0f));
  world.SetUseGravity(floating, true);
  world.Step(kStep);
  EXPECT_NEAR(world.LinearVelocity(floating).y, -50.0f * kStep, 1e-4f);
  // A null handle gets a plain "no" instead of a failure.
  EXPECT_FALSE(world.UsesGravity(BodyId{}));
}

TEST(PhysicsLocks, RotationAndPositionLocksHoldThroughCollisions) {
  PhysicsWorld world;
  world.CreateBody(Floor());
  BodyDesc box;
  box.shape = BoxShape{Vec3(1.0f, 4.0f, 1.0f)};
  box.position = Vec3(0.0f, 4.0f, 0.0f);
  box.mass = 1.5f;
  box.rotation_locks = AxisLocks::All();
  const BodyId post = world.CreateBody(box);
  BodyDesc slider = box;
  slider.position = Vec3(20.0f, 4.0f, 0.0f);
  // The slider is copied from the post, so its rotation locks must be cleared to test position
  // locks by themselves.
  slider.rotation_locks = {};
  // Locks x and z and leaves y free.
  slider.position_locks = {true, false, true};
  const BodyId rail = world.CreateBody(slider);

  const BodyId ball = world.CreateBody(Ball(Vec3(-10.0f, 6.0f, 0.0f)));
  world.SetLinearVelocity(ball, Vec3(120.0f, 0.0f, 0.0f));
  // Pushes along both locked axes; the exact positions at the end show that none of it got
  // through.
  world.AddForce(rail, Vec3(5000.0f, 0.0f, 3000.0f), ForceMode::kImpulse);
  world.AddTorque(post, Vec3(100.0f, 100.0f, 100.0f), ForceMode::kImpulse);
  for (int i = 0; i < 60; ++i) world.Step(kStep);
  const Quat q = world.Rotation(post);
  // With no turn at all w is 1 or -1, since q and -q are the same rotation, hence the absolute
  // value.
  EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-6f) << "a locked post never turns";
  EXPECT_GT(world.Position(post).x, 0.5f) << "the ball pushed it along";
  EXPECT_FLOAT_EQ(world.Position(rail).x, 20.0f);
  EXPECT_FLOAT_EQ(world.Position(rail).z, 0.0f);

  world.SetRotationLocks(post, AxisLocks::None());
  world.AddTorque(post, Vec3(0.0f, 50.0f, 0.0f), ForceMode::kImpulse);
  // No Step runs in between: in impulse mode the torque changes the spin at once.
  EXPECT_GT(world.AngularVelocity(post).y, 0.0f);
  EXPECT_EQ(world.RotationLocks(post), AxisLocks::None());
}

TEST(PhysicsPose, PoseRoundTripsWithAnOffsetCentreOfMassAndTeleportStops) {
  PhysicsWorld world(PhysicsWorld::Settings{.gravity = Vec3(0.0f)});
  BodyDesc d;
  d.shape = BoxShape{Vec3(1.0f, 4.0f, 1.0f)};
  // The body's position stays the shape's origin and not the centre of mass, so the world must
  // convert on the way in and on the way out. A wrong conversion would show as a shift of 1 in y.
  d.center_of_mass = Vec3(0.0f, -1.0f, 0.0f);
  d.position = Vec3(3.0f, 4.0f, 5.0f);
  d.rotation = EulerToQuat(Vec3(0.0f, 30.0f, 0.0f));
  const BodyId id = world.CreateBody(d);
  EXPECT_NEAR(glm::distance(world.Position(id), d.position), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(world.Rotation(id), d.rotation)), 1.0f, 1e-6f);
  // The rotation is about y and the offset lies along y, so the centre is simply 1 below the
  // position.
  EXPECT_NEAR(glm::distance(world.WorldCenterOfMass(id), Vec3(3.0f, 3.0f, 5.0f)), 0.0f, 1e-5f);
  // Inertia about the lowered centre: box about x = m (h^2 + d^2) / 3 + m offset^2.
  EXPECT_NEAR(world.LocalInertia(id).x, (16.0f + 1.0f) / 3.0f + 1.0f, 1e-3f);

  world.SetLinearVelocity(id, Vec3(1.0f, 2.0f, 3.0f));
  world.SetAngularVelocity(id, Vec3(0.0f, 4.0f, 0.0f));
  // The final true asks for a stop. The Step after it would reveal any velocity left over from
  // before.
  world.SetPose(id, Vec3(-7.0f, 1.0f, 2.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), true);
  EXPECT_EQ(world.LinearVelocity(id), Vec3(0.0f));
  EXPECT_EQ(world.AngularVelocity(id), Vec3(0.0f));
  EXPECT_NEAR(glm::distance(world.Position(id), Vec3(-7.0f, 1.0f, 2.0f)), 0.0f, 1e-5f);
  world.Step(kStep);
  EXPECT_NEAR(glm::distance(world.Position(id), Vec3(-7.0f, 1.0f, 2.0f)), 0.0f, 1e-5f);
}

TEST(PhysicsBodies, StaleHandlesAndBadDescriptions) {
  PhysicsWorld world;
  const BodyId first = world.CreateBody(Ball(Vec3(0.0f)));
  world.SetUserValue(first, 42);
  EXPECT_EQ(world.UserValue(first), 42u);
  EXPECT_EQ(world.Tag(first), "Ball");
  world.DestroyBody(first);
  EXPECT_FALSE(world.IsValid(first));
  const BodyId second = world.CreateBody(Ball(Vec3(0.0f)));
  // The freed slot is used again, so the index alone cannot tell the bodies apart; the handles
  // must still compare unequal.
  EXPECT_EQ(second.index, first.index);
  EXPECT_NE(second, first);
  // Reading through the old handle gives 0 and writing through it does nothing, although its slot
  // now belongs to another body.
  EXPECT_EQ(world.UserValue(first), 0u);
  world.SetPose(first, Vec3(9.0f), Quat(1, 0, 0, 0));  // no effect on the new body
  EXPECT_EQ(world.Position(second), Vec3(0.0f));
  EXPECT_EQ(world.BodyCount(), 1u);

  BodyDesc massless = Ball(Vec3(0.0f), 0.0f);
  BodyDesc flat_hull;
  flat_hull.shape = ConvexHullShape{{Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1)}};
  BodyDesc moving_mesh;
  moving_mesh.shape = TriangleMeshShape{{Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)}, {0, 1, 2}};
  BodyDesc bad_index;
  bad_index.type = BodyType::kStatic;
  bad_index.shape = TriangleMeshShape{{Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)}, {0, 1, 7}};
  BodyDesc nan_pose = Ball(Vec3(std::nanf(""), 0.0f, 0.0f));
  // Each has one fault: no mass, hull points all in the plane y = 0, a triangle mesh on a body
  // that is not static, an index of 7 with three vertices, and a position that is not a number.
  for (const BodyDesc* d : {&massless, &flat_hull, &moving_mesh, &bad_index, &nan_pose}) {
    EXPECT_TRUE(world.CreateBody(*d).IsNull());
  }
  // A refused description must leave no half-made body behind.
  EXPECT_EQ(world.BodyCount(), 1u);
  world.SetMass(second, -1.0f);
  EXPECT_FLOAT_EQ(world.Mass(second), 5.0f);
}

TEST(PhysicsLathe, CollidesAsTheHullOfItsRingsWithTheSameMass) {
  // A pin-like lathe: a flat base, a belly, a narrow top and a tip, with a centre of mass set low.
  const LatheShape lathe{{Vec2(0.6f, 0.0f), Vec2(1.4f, 2.6f), Vec2(0.5f, 8.4f), Vec2(0.0f, 8.8f)},
                         10};
  std::vector<Vec3> points;
  for (const Vec2& ring : lathe.outline) {
    // A ring of radius 0 is a single point on the axis. The outline gives 3 * 10 + 1 = 31 points,
    // with no duplicates at the tip.
    const int n = ring.x > 0.0f ? lathe.segments : 1;
    for (int i = 0; i < n; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(lathe.segments);
      points.emplace_back(ring.x * std::cos(a), ring.y, ring.x * std::sin(a));
    }
  }
  PhysicsWorld world;
  BodyDesc as_lathe;
  as_lathe.shape = lathe;
  as_lathe.center_of_mass = Vec3(0.0f, 3.3f, 0.0f);
  BodyDesc as_hull = as_lathe;
  as_hull.shape = ConvexHullShape{points};
  // Far apart, so that a ray of length 40 at one shape cannot meet the other.
  as_hull.position = Vec3(0.0f, 0.0f, 100.0f);
  const BodyId l = world.CreateBody(as_lathe);
  const BodyId h = world.CreateBody(as_hull);
  ASSERT_FALSE(l.IsNull());
  EXPECT_NEAR(glm::distance(world.LocalInertia(l), world.LocalInertia(h)), 0.0f, 1e-4f);
  EXPECT_NEAR(world.WorldCenterOfMass(l).y, 3.3f, 1e-5f);

  // Rays from all round (which go through the shape's own support function) hit both alike.
  for (int i = 0; i < 24; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 24.0f + 0.05f;
    // The slope runs through -0.3, -0.15, 0, 0.15 and 0.3, so the hits spread over the height of
    // the shape as well as around it.
    const Vec3 dir(std::cos(a), 0.15f * static_cast<float>(i % 5) - 0.3f, std::sin(a));
    // Starts 20 before the axis point at height 3 and reaches 20 past it. That point is inside the
    // solid, so a miss is an error.
    const Vec3 from = Vec3(0.0f, 3.0f, 0.0f) - glm::normalize(dir) * 20.0f;
    const auto hit_l = world.RayCast(from, dir, 40.0f);
    const auto hit_h = world.RayCast(from + Vec3(0.0f, 0.0f, 100.0f), dir, 40.0f);
    // Both results are dereferenced next, so a miss has to stop the test here.
    ASSERT_TRUE(hit_l && hit_h) << i;
    EXPECT_NEAR(hit_l->distance, hit_h->distance, 2e-3f) << i;
  }

  // Tipped over onto a floor, both come to rest lying alike.
  PhysicsWorld drop;
  drop.CreateBody(Floor());
  const Quat tipped = EulerToQuat(Vec3(0.0f, 0.0f, 80.0f));
  as_lathe.position = Vec3(0.0f, 3.0f, 0.0f);
  as_lathe.rotation = tipped;
  as_hull.position = Vec3(0.0f, 3.0f, 40.0f);
  as_hull.rotation = tipped;
  const BodyId dl = drop.CreateBody(as_lathe);
  const BodyId dh = drop.CreateBody(as_hull);
  for (int i = 0; i < 150; ++i) drop.Step(kStep);
  // Contact solving may part the twins a little, so the height and the lean are compared with some
  // slack instead of the full poses.
  EXPECT_NEAR(drop.WorldCenterOfMass(dl).y, drop.WorldCenterOfMass(dh).y, 0.02f);
  EXPECT_NEAR(AngleBetween(UpOf(drop.Rotation(dl)), UpOf(drop.Rotation(dh))), 0.0f, 2.0f);

  // Outlines that make no solid are refused.
  for (const LatheShape& bad :
       {LatheShape{lathe.outline, 2}, LatheShape{{Vec2(1.0f, 0.0f), Vec2(-1.0f, 2.0f)}, 10},
        LatheShape{{Vec2(1.0f, 0.0f), Vec2(2.0f, 0.0f)}, 10}}) {
    // The three are too few segments, a negative radius, and two rings at the same height, which
    // enclose no volume.
    BodyDesc d;
    d.shape = bad;
    EXPECT_TRUE(world.CreateBody(d).IsNull());
  }
}

// A small pile-up: a ball into a row of hull "pins" on a floor.
std::vector<float> RunPileUp() {
  // Builds everything from nothing, so two calls share no world and any difference between them
  // comes from the simulation itself. The result is seven floats a body: position, then the
  // rotation with w first. The ball is added last, and the caller relies on that to leave it out.
  PhysicsWorld world;
  world.CreateBody(Floor());
  std::vector<Vec3> hull;
  for (int i = 0; i < 10; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 10.0f;
    hull.emplace_back(1.0f * std::cos(a), 0.0f, 1.0f * std::sin(a));
    hull.emplace_back(1.6f * std::cos(a), 3.0f, 1.6f * std::sin(a));
    hull.emplace_back(0.6f * std::cos(a), 8.0f, 0.6f * std::sin(a));
  }
  std::vector<BodyId> ids;
  for (int i = 0; i < 6; ++i) {
    BodyDesc pin;
    pin.shape = ConvexHullShape{hull};
    pin.mass = 1.5f;
    // Two rows of three: i % 3 gives x = -4, 0 or 4 and the whole division i / 3 gives z = 10 or
    // 14, so i = 5 stands at x = 4, z = 14.
    pin.position = Vec3(static_cast<float>(i % 3) * 4.0f - 4.0f, 0.0f, 10.0f + (i / 3) * 4.0f);
    ids.push_back(world.CreateBody(pin));
  }
  BodyDesc ball = Ball(Vec3(0.5f, 2.5f, -20.0f));
  // Turns on continuous collision for the ball, so the comparison of the two runs covers that path
  // too.
  ball.ccd_motion_threshold = 0.5f;
  ball.ccd_swept_sphere_radius = 2.0f;
  ids.push_back(world.CreateBody(ball));
  world.AddForce(ids.back(), Vec3(0.0f, 0.0f, 30000.0f));
  for (int i = 0; i < 150; ++i) world.Step(kStep);
  std::vector<float> state;
  for (BodyId id : ids) {
    const Vec3 p = world.Position(id);
    const Quat q = world.Rotation(id);
    state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return state;
}

TEST(PhysicsDeterminism, TheSameSceneTwiceIsBitIdentical) {
  const std::vector<float> a = RunPileUp();
  const std::vector<float> b = RunPileUp();
  ASSERT_EQ(a.size(), b.size());
  // Compares bytes, which is stricter than ==: 0 and -0 would count as different.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  // And something did happen: the pins were hit.
  bool moved = false;
  // The bound leaves out the last seven floats, the ball's, so a turning ball cannot pass for a
  // hit pin. Index 3 of a group is w, and below 0.99 means a turn of more than about 16 degrees.
  for (size_t i = 0; i + 7 <= a.size() - 7; i += 7) moved |= std::abs(a[i + 3]) < 0.99f;
  EXPECT_TRUE(moved);
}

TEST(PhysicsSleep, EachBodyFallsAsleepAfterItsOwnDelayAtRest) {
  // Three balls resting on the floor from the start: the default delay, a short one set in the
  // description and a long one set afterwards.
  PhysicsWorld world;
  world.CreateBody(Floor());
  BodyDesc quick = Ball(Vec3(0.0f, 2.5f, 0.0f));
  quick.sleep_delay = 0.5f;
  const BodyId fast = world.CreateBody(quick);
  const BodyId normal = world.CreateBody(Ball(Vec3(20.0f, 2.5f, 0.0f)));
  const BodyId slow = world.CreateBody(Ball(Vec3(-20.0f, 2.5f, 0.0f)));
  world.SetSleepDelay(slow, 3.0f);
  world.SetSleepDelay(slow, -1.0f);  // refused
  // The refused negative value must keep the 3 s set before it, not fall back to the default of 2
  // s.
  EXPECT_FLOAT_EQ(world.SleepDelay(slow), 3.0f);
  EXPECT_FLOAT_EQ(world.SleepDelay(normal), 2.0f);
  auto run = [&](float seconds) {
    // Rounds, because 0.3 / 0.02 in floats may land just under 15 and cutting it off would lose a
    // step. The checks below also keep at least 0.1 s away from the delays of 0.5, 2 and 3 s.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) world.Step(kStep);
  };
  run(0.4f);
  EXPECT_FALSE(world.IsSleeping(fast));
  run(0.3f);  // 0.7 s
  EXPECT_TRUE(world.IsSleeping(fast));
  EXPECT_FALSE(world.IsSleeping(normal));
  run(1.6f);  // 2.3 s
  EXPECT_TRUE(world.IsSleeping(normal));
  EXPECT_FALSE(world.IsSleeping(slow));
  run(1.0f);  // 3.3 s
  EXPECT_TRUE(world.IsSleeping(slow));

  // Woken, the short delay counts again from zero.
  world.WakeUp(fast);
  run(0.3f);
  EXPECT_FALSE(world.IsSleeping(fast));
  run(0.4f);
  EXPECT_TRUE(world.IsSleeping(fast));
}

TEST(PhysicsSleep, StillBodiesAreFoundWhereTheyAreAfterTheyMove) {
  // Bodies at rest keep their place in the broadphase without being looked at again: each is
  // still found by rays and collisions where it stands, and where it was moved to.
  PhysicsWorld world;
  world.CreateBody(Floor());
  BodyDesc wall_desc;
  wall_desc.type = BodyType::kStatic;
  wall_desc.shape = BoxShape{Vec3(1.0f, 5.0f, 5.0f)};
  wall_desc.position = Vec3(40.0f, 5.0f, 0.0f);
  const BodyId wall = world.CreateBody(wall_desc);
  const BodyId resting = world.CreateBody(Ball(Vec3(0.0f, 2.5f, 0.0f)));
  // Sent to sleep by hand instead of waiting out the delay; the ten steps then show that nothing
  // wakes it.
  world.PutToSleep(resting);
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  ASSERT_TRUE(world.IsSleeping(resting));

  const Vec3 down(0.0f, -1.0f, 0.0f);
  // Casts from y = 30 down to y = -30, so it meets the topmost body at that spot. Where nothing
  // else stands, that is the floor, and a complete miss gives a null id.
  auto hit_from_above = [&](float x, float z) {
    const auto hit = world.RayCast(Vec3(x, 30.0f, z), down, 60.0f);
    return hit ? hit->body : BodyId{};
  };
  EXPECT_EQ(hit_from_above(0.0f, 0.0f), resting);
  EXPECT_EQ(hit_from_above(40.0f, 0.0f), wall);

  // Moved while asleep or static: found at the new place, not at the old.
  world.SetPose(resting, Vec3(-20.0f, 2.5f, 10.0f), Quat(1, 0, 0, 0), true);
  world.SetPose(wall, Vec3(-40.0f, 5.0f, 0.0f), Quat(1, 0, 0, 0));
  // Asleep again at the new place, so the rays and the rolling ball meet a body that is not
  // moving.
  world.PutToSleep(resting);
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  EXPECT_EQ(hit_from_above(-20.0f, 10.0f), resting);
  // The old spot now shows the floor; a stale broadphase entry could still offer the ball.
  EXPECT_NE(hit_from_above(0.0f, 0.0f), resting);
  EXPECT_EQ(hit_from_above(-40.0f, 0.0f), wall);
  EXPECT_NE(hit_from_above(40.0f, 0.0f), wall);

  // A ball rolled at the sleeping one meets it where it now is, and wakes it.
  const BodyId rolling = world.CreateBody(Ball(Vec3(-20.0f, 2.5f, -20.0f)));
  // The balls touch when their centres are 5 apart, at z = 5. That is 25 units away, about 0.42 s
  // without slowing, well within the limit of 100 steps.
  world.SetLinearVelocity(rolling, Vec3(0.0f, 0.0f, 60.0f));
  bool touched_resting = false;
  for (int i = 0; i < 100 && !touched_resting; ++i) {
    world.Step(kStep);
    // The sleeping ball may be on either side of the pair, so both are checked.
    for (const ContactEvent& e : world.ContactsBegan())
      touched_resting |= e.a == resting || e.b == resting;
  }
  EXPECT_TRUE(touched_resting);
  EXPECT_FALSE(world.IsSleeping(resting));
}

}  // namespace
}  // namespace lb::physics
