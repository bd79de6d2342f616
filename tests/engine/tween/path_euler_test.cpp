// Euler tweens the shortest way, and path tweens along a Catmull-Rom spline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/catmull_rom_path.h"
#include "tests/engine/tween/tween_fixture.h"

namespace lb::test {
namespace {

TEST_F(TweenTest, EulerTweenTurnsEachAxisTheShortestWay) {
  struct Case {
    Vec3 from, to;
    Vec3 half_way;  // with linear easing, before wrapping
  };
  const Case cases[] = {
      {{0, 0, 350}, {0, 0, 10}, {0, 0, 360}},
      {{10, 0, 0}, {350, 0, 0}, {0, 0, 0}},
      {{0, 330, 0}, {0, 30, 0}, {0, 360, 0}},  // -30 read back as 330, swinging to +30
      {{90, 170, 0},
       {-90, 0, 23},
       {180, 85, 11.5f}},  // 90 to -90 is a tie: +180 {{0, 0, 0}, {0, 0, 180}, {0, 0, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
    Vec3 angles = c.from;
    TweenHandle h = tweens.ToEuler([&] { return angles; }, [&](Vec3 v) { angles = v; }, c.to, 1.0f)
                        .SetEase(Ease::kLinear);
    Run(30);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(angles[axis], c.half_way[axis], 1e-3f);
    Run(30);
    EXPECT_FALSE(h.IsActive());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(WrapAngle360(angles[axis]), WrapAngle360(c.to[axis]), 1e-3f);
      EXPECT_LE(std::abs(angles[axis] - c.from[axis]), 180.0f + 1e-3f);
    }
  }
}

TEST_F(TweenTest, EulerYoyoSwingsBetweenTheTwoAngles) {
  Vec3 angles(0, 0, -30);
  float lowest = 1e9f, highest = -1e9f;
  tweens
      .ToEuler([&] { return Vec3(0, 0, WrapAngle360(angles.z)); }, [&](Vec3 v) { angles = v; },
               Vec3(0, 0, 30), 0.75f)
      .SetEase(Ease::kLinear)
      .SetLoops(-1, LoopType::kYoyo)
      .OnUpdate([&] {
        const float signed_z = DeltaAngle(0.0f, angles.z);
        lowest = std::min(lowest, signed_z);
        highest = std::max(highest, signed_z);
      });
  Run(45 * 5);
  EXPECT_NEAR(lowest, -30.0f, 1e-3f);
  EXPECT_NEAR(highest, 30.0f, 1e-3f);
}

TEST_F(TweenTest, PathTweenPassesThroughEveryWaypointAtAnEvenSpeed) {
  // The opening camera flight.
  const std::vector<Vec3> waypoints = {{-50, 34, 22}, {2, 34, 90}, {21.4f, 17.4f, -104.6f}};
  Vec3 camera = waypoints[0];
  std::vector<Vec3> trail;
  TweenHandle h = tweens.ToPath([&](Vec3 p) { camera = p; }, waypoints, 5.0f, 10)
                      .SetEase(Ease::kLinear)
                      .OnUpdate([&] { trail.push_back(camera); });
  Run(300);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(camera, waypoints.back());
  ASSERT_EQ(trail.size(), 300u);
  EXPECT_LT(glm::length(trail.front() - waypoints.front()), 3.0f);  // one frame's travel

  CatmullRomPath path(waypoints, 10);
  const float step = path.Length() / 300.0f;
  for (const Vec3& w : waypoints) {
    float nearest = 1e9f;
    for (const Vec3& p : trail) nearest = std::min(nearest, glm::length(p - w));
    EXPECT_LT(nearest, step);
  }
  // Even speed: each second covers a fifth of the way (the sharp turn at the middle waypoint
  // makes single frames' chords uneven, so whole seconds are compared).
  float travelled[5] = {};
  for (size_t i = 1; i < trail.size(); ++i)
    travelled[i / 60] += glm::length(trail[i] - trail[i - 1]);
  travelled[0] += glm::length(trail[0] - waypoints[0]);
  for (float d : travelled) EXPECT_NEAR(d, path.Length() / 5.0f, path.Length() * 0.01f);
  // Centripetal knots: the curve stays near the hull of its control points.
  for (const Vec3& p : trail) EXPECT_LT(p.y, 34.0f + 5.0f);
}

TEST(CatmullRomPathTest, HitsWaypointsAndHandlesDegenerateInput) {
  const CatmullRomPath path({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 4);
  EXPECT_EQ(path.Waypoints().size(), 3u);  // the repeated point is merged
  EXPECT_EQ(path.SegmentPoint(1, 0.0f), Vec3(10, 0, 0));
  EXPECT_EQ(path.SegmentPoint(1, 1.0f), Vec3(10, 10, 0));
  EXPECT_EQ(path.PointAt(0.0f), Vec3(0, 0, 0));
  EXPECT_EQ(path.PointAt(1.0f), Vec3(10, 10, 0));
  EXPECT_GE(path.Length(), 20.0f);

  // Along a gentle zig-zag, frame-to-frame steps even out as the resolution grows (the
  // resolution is what buys evenness; 10 is the game's choice).
  const struct {
    int resolution;
    float max_ratio;
  } evenness[] = {{3, 1.7f}, {10, 1.2f}, {100, 1.01f}};
  for (const auto& e : evenness) {
    const CatmullRomPath zigzag({{0, 0, 0}, {10, 0, 10}, {20, 0, 0}, {30, 0, 10}}, e.resolution);
    float shortest = 1e9f, longest = 0.0f;
    for (int i = 1; i <= 200; ++i) {
      const float d = glm::length(zigzag.PointAt(i / 200.0f) - zigzag.PointAt((i - 1) / 200.0f));
      shortest = std::min(shortest, d);
      longest = std::max(longest, d);
    }
    EXPECT_LT(longest / shortest, e.max_ratio) << "resolution " << e.resolution;
  }

  const CatmullRomPath line({{0, 0, 0}, {1, 0, 0}, {5, 0, 0}}, 8);
  for (float f = 0.0f; f <= 1.0f; f += 0.05f) {
    const Vec3 p = line.PointAt(f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_NEAR(p.x, 5.0f * f, 0.05f);  // even speed along a straight line
  }

  const CatmullRomPath single({{3, 4, 5}}, 10);
  EXPECT_EQ(single.PointAt(0.5f), Vec3(3, 4, 5));
  EXPECT_EQ(single.Length(), 0.0f);
}

TEST_F(TweenTest, PathTweenWithoutWaypointsIsRefused) {
  TweenHandle h = tweens.ToPath([](Vec3) {}, {}, 1.0f);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace lb::test
