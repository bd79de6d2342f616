// The coordinate and angle conventions the game's numbers assume.
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace lb {
namespace {

// Checks the math helpers on their own, without an engine: angles are in degrees, and an unturned
// object faces +z. A pitch of 23 gives a forward z of about 0.92 and y of about -0.39; a yaw of 6
// gives an x of about 0.105.
TEST(Conventions, PitchLooksDownTheLaneAndYawTurnsTowardsPlusX) {
  const Vec3 down_the_lane = ForwardOf(EulerToQuat({23, 0, 0}));
  EXPECT_GT(down_the_lane.z, 0.9f);
  EXPECT_LT(down_the_lane.y, -0.3f);
  EXPECT_NEAR(down_the_lane.x, 0.0f, 1e-6f);
  const Vec3 turned = ForwardOf(EulerToQuat({0, 6, 0}));
  EXPECT_GT(turned.x, 0.1f);
  EXPECT_GT(turned.z, 0.99f);
}

TEST(Conventions, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 in;
    Vec3 out;
  };
  // Negative angles come back raised by 360, so -10.9 reads as 349.1.
  const Case cases[] = {
      {{23, 0, 0}, {23, 0, 0}},         {{-30, 0, 0}, {330, 0, 0}},
      {{0, -10.9f, 0}, {0, 349.1f, 0}}, {{16.7f, -10.9f, 0}, {16.7f, 349.1f, 0}},
      {{0, 0, -30}, {0, 0, 330}},       {{10, 20, 30}, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    const Vec3 e = QuatToEuler(EulerToQuat(c.in));
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(e[i], c.out[i], 1e-3f) << "axis " << i << " of " << c.in[i];
  }
}

TEST(Conventions, LookRotationPointsForwardAtTheTarget) {
  const Vec3 dir = glm::normalize(Vec3(1, -1, 5));
  const Vec3 f = ForwardOf(LookRotation(dir));
  EXPECT_NEAR(glm::dot(f, dir), 1.0f, 1e-5f);
  // A zero vector has no direction; the result must be exactly 0, not NaN.
  EXPECT_NEAR(AngleBetween({0, 1, 0}, {0, 0, 0}), 0.0f, 0.0f);
  // The shorter way from 350 to 10 is +20, not -340.
  EXPECT_NEAR(DeltaAngle(350, 10), 20.0f, 1e-4f);
  EXPECT_NEAR(DeltaAngle(10, 350), -20.0f, 1e-4f);
}

TEST(Conventions, SmoothDampWithZeroTimeLandsAtOnceAndOtherwiseApproaches) {
  Vec3 v(0.0f);
  EXPECT_EQ(SmoothDamp({0, 0, 0}, {10, 0, 0}, v, 0.0f, 1.0f / 60), Vec3(10, 0, 0));
  Vec3 p(0.0f);
  // Position and velocity both carry over between steps; 60 steps make one second.
  for (int i = 0; i < 60; ++i) p = SmoothDamp(p, {10, 0, 0}, v, 0.4f, 1.0f / 60);
  EXPECT_GT(p.x, 9.0f);
  EXPECT_LE(p.x, 10.0f);
}

}  // namespace
}  // namespace lb
