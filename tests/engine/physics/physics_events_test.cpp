/*
 * Tests what PhysicsWorld reports about touching: contact and trigger events, the AreTouching
 * state and ray casts. The fixture builds boxes and balls, and Run steps the world while appending
 * the events of each step to four lists that the tests then count. Those lists grow over a whole
 * test, so a second Run adds to the first unless the test clears them. Expected places and times
 * come from simple motion at constant speed or from reflection geometry.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"

namespace lb::physics {
namespace {

constexpr float kStep = 0.02f;

class EventsTest : public ::testing::Test {
 protected:
  // Takes half extents, so a half of 5 around z = 50 covers z = 45 to 55.
  BodyId AddStatic(Vec3 position, Vec3 half, const std::string& tag, bool trigger = false) {
    BodyDesc d;
    d.type = BodyType::kStatic;
    d.shape = BoxShape{half};
    d.position = position;
    d.tag = tag;
    d.is_trigger = trigger;
    return world.CreateBody(d);
  }
  // The radius is 2.5, so a ball resting on a floor whose top is at 0 has its centre at y = 2.5.
  BodyId AddBall(Vec3 position, bool gravity = true) {
    BodyDesc d;
    d.shape = SphereShape{2.5f};
    d.mass = 5.0f;
    d.position = position;
    d.use_gravity = gravity;
    d.tag = "Ball";
    return world.CreateBody(d);
  }
  // Steps until the end of `seconds`, counting events.
  void Run(float seconds) {
    // Rounds to whole steps: 0.1 s is 5 steps even if the division lands just below 5.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
      world.Step(kStep);
      // Read after every Step, so the exact counts below hold only if the world's lists carry
      // nothing over from an earlier step.
      began.insert(began.end(), world.ContactsBegan().begin(), world.ContactsBegan().end());
      ended.insert(ended.end(), world.ContactsEnded().begin(), world.ContactsEnded().end());
      entered.insert(entered.end(), world.TriggersEntered().begin(), world.TriggersEntered().end());
      exited.insert(exited.end(), world.TriggersExited().begin(), world.TriggersExited().end());
    }
  }
  PhysicsWorld world;
  std::vector<ContactEvent> began, ended;
  std::vector<TriggerEvent> entered, exited;
};

TEST_F(EventsTest, ContactBeginsOncePerTouchAndEndsWhenLifted) {
  const BodyId floor = AddStatic(Vec3(0.0f, -1.0f, 0.0f), Vec3(50.0f, 1.0f, 50.0f), "Floor");
  const BodyId ball = AddBall(Vec3(0.0f, 10.0f, 0.0f));
  Run(4.0f);  // falls, bounces to rest and goes to sleep
  // One event in all, although the ball may bounce and later sleeps: small bounces and falling
  // asleep must not start a new touch.
  ASSERT_EQ(began.size(), 1u);
  EXPECT_EQ(began[0].a, floor);
  EXPECT_EQ(began[0].b, ball);
  EXPECT_EQ(world.Tag(began[0].b), "Ball");
  EXPECT_GT(began[0].impulse, 0.0f);
  EXPECT_NEAR(began[0].normal.y, -1.0f, 1e-4f) << "from b (ball) towards a (floor)";
  EXPECT_NEAR(began[0].point.y, 0.0f, 0.6f) << "a fast landing sinks in a little";
  EXPECT_TRUE(world.IsSleeping(ball));
  // Sleep must not drop the touch, or the lift below would have nothing to end.
  EXPECT_TRUE(world.AreTouching(ball, floor));
  EXPECT_TRUE(ended.empty());

  // Lifts the sleeping ball clear of the floor. The end has to be reported within the next 5
  // steps, and gravity then brings the ball down for the second landing, which also shows that the
  // move woke it.
  world.SetPose(ball, Vec3(0.0f, 20.0f, 0.0f), Quat(1, 0, 0, 0), true);
  Run(0.1f);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_FALSE(world.AreTouching(ball, floor));
  Run(2.0f);
  EXPECT_EQ(began.size(), 2u) << "the second landing is a new touch";
}

// Being within the collision margin is not enough for a touch. Without gravity nothing presses the
// ball down as it slides 2.5 units sideways, so no impulse arises and no event may follow.
TEST_F(EventsTest, NearMissWithoutImpulseIsNoTouch) {
  AddStatic(Vec3(0.0f, -1.0f, 0.0f), Vec3(50.0f, 1.0f, 50.0f), "Floor");
  const BodyId ball = AddBall(Vec3(0.0f, 2.51f, 0.0f), false);  // 0.01 above, inside the margin
  world.SetLinearVelocity(ball, Vec3(5.0f, 0.0f, 0.0f));
  Run(0.5f);
  EXPECT_TRUE(began.empty());
}

TEST_F(EventsTest, TriggerReportsEnterAndExitInOrderAndTakesNoPart) {
  const BodyId gate = AddStatic(Vec3(0.0f, 0.0f, 50.0f), Vec3(10.0f, 10.0f, 5.0f), "Gate", true);
  const BodyId other_gate =
      AddStatic(Vec3(0.0f, 0.0f, 100.0f), Vec3(10.0f, 10.0f, 5.0f), "Gate2", true);
  const BodyId ball = AddBall(Vec3(0.0f, 0.0f, 0.0f), false);
  world.SetLinearVelocity(ball, Vec3(0.0f, 0.0f, 100.0f));
  // The ball overlaps the gate from z = 42.5 to 57.5, that is from 0.425 s to 0.575 s. After 0.8 s
  // it is at z = 80, still short of the second gate, which it would reach at 92.5.
  Run(0.8f);  // through the first gate only
  ASSERT_EQ(entered.size(), 1u);
  ASSERT_EQ(exited.size(), 1u);
  EXPECT_EQ(entered[0].trigger, gate);
  EXPECT_EQ(entered[0].other, ball);
  EXPECT_EQ(exited[0].trigger, gate);
  EXPECT_NEAR(world.LinearVelocity(ball).z, 100.0f, 1e-4f) << "no collision response";
  EXPECT_TRUE(began.empty());
  Run(0.2f);
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(entered[1].trigger, other_gate);
  // The ray from z = 20 crosses both gates. The ball, now near z = 100, is a solid body on the
  // same line and must be filtered out for the miss to prove anything.
  EXPECT_FALSE(world.RayCast(Vec3(0.0f, 0.0f, 20.0f), kForward, 200.0f, RayFilter{.ignore = ball})
                   .has_value());
}

TEST_F(EventsTest, RayReflectsOffSideBoardsAndStopsAtThePin) {
  // A corridor of two boards and a "pin" at its end: the aim line's path.
  const BodyId left = AddStatic(Vec3(-10.0f, 0.0f, 50.0f), Vec3(1.0f, 5.0f, 60.0f), "Board");
  const BodyId right = AddStatic(Vec3(10.0f, 0.0f, 50.0f), Vec3(1.0f, 5.0f, 60.0f), "Board");
  const BodyId pin = AddStatic(Vec3(0.0f, 0.0f, 95.0f), Vec3(8.0f, 5.0f, 1.0f), "pin");
  const BodyId ball = AddBall(Vec3(0.0f), false);

  Vec3 origin(0.0f);
  Vec3 dir = glm::normalize(Vec3(1.0f, 0.0f, 1.0f));
  std::vector<BodyId> hits;
  std::vector<Vec3> points;
  // Ends at the pin; the limit of 20 keeps a wrong reflection from looping without end.
  for (int i = 0; i < 20 && (hits.empty() || world.Tag(hits.back()) != "pin"); ++i) {
    const auto hit = world.RayCast(origin, dir, 500.0f, RayFilter{.ignore = ball});
    ASSERT_TRUE(hit.has_value());
    hits.push_back(hit->body);
    points.push_back(hit->point);
    EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-5f);
    EXPECT_NEAR(hit->distance, glm::distance(origin, hit->point), 1e-3f);
    // Mirror reflection, d - 2(d·n)n: a hit on a face whose normal is along x flips the x part and
    // keeps z.
    dir = glm::normalize(dir - 2.0f * glm::dot(dir, hit->normal) * hit->normal);
    // The next ray starts right on the face just hit, so the cast must not report that face again
    // at distance 0.
    origin = hit->point;
  }
  // 45 degrees between faces 18 apart: walls at z = 9, 27, 45, 63, 81, then the pin's face.
  ASSERT_GE(hits.size(), 2u);
  EXPECT_EQ(hits[0], right);
  EXPECT_EQ(hits[1], left);
  EXPECT_NEAR(points[0].x, 9.0f, 1e-3f);
  EXPECT_NEAR(points[0].z, 9.0f, 1e-3f);
  EXPECT_NEAR(points[1].z, 27.0f, 1e-3f);
  ASSERT_EQ(hits.size(), 6u);
  EXPECT_EQ(hits.back(), pin);
  // The pin's near face is at 95 - 1 = 94. From the last wall hit at x = 9, z = 81 the ray has 13
  // to go in z, which takes x to 9 - 13 = -4.
  EXPECT_NEAR(points.back().z, 94.0f, 1e-3f);
  EXPECT_NEAR(points.back().x, -4.0f, 1e-3f);

  // A ray that starts inside a body does not hit that body, filter or not.
  const auto self = world.RayCast(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), 500.0f);
  // The ray starts at the ball's centre with no filter and must still reach the right board, whose
  // inner face is at x = 9.
  ASSERT_TRUE(self.has_value());
  EXPECT_EQ(self->body, right);
  EXPECT_NEAR(self->distance, 9.0f, 1e-4f);
  EXPECT_EQ(
      world.RayCast(Vec3(0.0f, 0.0f, 90.0f), kForward, 500.0f, RayFilter{.ignore_tag = "pin"}),
      std::nullopt);
  // From z = 90 the pin's face is 4 away, just out of reach of 3.9.
  EXPECT_EQ(world.RayCast(Vec3(0.0f, 0.0f, 90.0f), kForward, 3.9f), std::nullopt)
      << "beyond the max distance";
  // A zero direction cannot be normalised, so it must count as a miss.
  EXPECT_EQ(world.RayCast(Vec3(0.0f, 0.0f, 90.0f), Vec3(0.0f), 50.0f), std::nullopt);
}

TEST_F(EventsTest, DisabledBodyIsIgnoredByRaysAndContacts) {
  const BodyId floor = AddStatic(Vec3(0.0f, -1.0f, 0.0f), Vec3(50.0f, 1.0f, 50.0f), "Floor");
  const BodyId wall = AddStatic(Vec3(0.0f, 0.0f, 30.0f), Vec3(20.0f, 20.0f, 1.0f), "Wall");
  world.SetEnabled(wall, false);
  EXPECT_FALSE(world.RayCast(Vec3(0.0f, 5.0f, 0.0f), kForward, 100.0f).has_value());
  const BodyId ball = AddBall(Vec3(0.0f, 5.0f, 0.0f), false);
  world.SetLinearVelocity(ball, Vec3(0.0f, 0.0f, 100.0f));
  Run(0.5f);
  // Without the wall at z = 29 to 31 the ball covers 100 * 0.5 = 50 units. At y = 5 it also clears
  // the floor by 2.5, which keeps the list of contacts empty.
  EXPECT_GT(world.Position(ball).z, 40.0f) << "went through the disabled wall";
  EXPECT_TRUE(began.empty());

  world.SetEnabled(wall, true);
  const auto hit = world.RayCast(Vec3(0.0f, 5.0f, 0.0f), kForward, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, wall);
  // A disabled ball resting on the floor stops touching it without an end event.
  world.SetPose(ball, Vec3(0.0f, 2.5f, -10.0f), Quat(1, 0, 0, 0), true);
  // Gravity was off for the flight. It is needed here to press the ball on the floor, since a
  // contact without an impulse is no touch.
  world.SetUseGravity(ball, true);
  Run(0.5f);
  EXPECT_TRUE(world.AreTouching(ball, floor));
  // Drops whatever was gathered earlier, so the check below sees just what disabling causes.
  ended.clear();
  world.SetEnabled(ball, false);
  Run(0.5f);
  EXPECT_FALSE(world.AreTouching(ball, floor));
  EXPECT_TRUE(ended.empty());
  EXPECT_NEAR(world.Position(ball).y, 2.5f, 0.05f) << "a disabled body does not move";
}

}  // namespace
}  // namespace lb::physics
