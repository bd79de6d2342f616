// The view's conventions: +x on the right looking down +z, y up, picking rays that land back on the
// pixel they came from.
#include <gtest/gtest.h>

#include "engine/render/camera.h"

namespace lb::render {
namespace {

Camera LookingDownTheLane() {
  Camera c;
  c.position = Vec3(0.0f, 5.0f, -20.0f);
  c.rotation = EulerToQuat(Vec3(10.0f, 0.0f, 0.0f));
  c.viewport_width = 540;
  c.viewport_height = 960;
  return c;
}

TEST(CameraTest, LargerXProjectsFurtherRightAndHigherYFurtherUp) {
  const Camera c = LookingDownTheLane();
  const Vec3 left = WorldToScreen(c, Vec3(-2.0f, 0.0f, 10.0f));
  const Vec3 right = WorldToScreen(c, Vec3(2.0f, 0.0f, 10.0f));
  const Vec3 high = WorldToScreen(c, Vec3(0.0f, 4.0f, 10.0f));
  EXPECT_GT(right.x, left.x);
  EXPECT_GT(high.y, left.y);
  EXPECT_NEAR(WorldToScreen(c, Vec3(0.0f, 0.0f, 10.0f)).x, 270.0f, 0.5f);
  EXPECT_GT(right.z, 0.0f);
  EXPECT_LT(WorldToScreen(c, Vec3(0.0f, 0.0f, -40.0f)).z, 0.0f) << "behind the camera";
}

TEST(CameraTest, PitchDownMovesTheLaneUpTheScreenAndYawTurnsTowardsX) {
  Camera c = LookingDownTheLane();
  const Vec3 p(0.0f, 0.0f, 10.0f);
  const float before = WorldToScreen(c, p).y;
  c.rotation = EulerToQuat(Vec3(25.0f, 0.0f, 0.0f));
  EXPECT_GT(WorldToScreen(c, p).y, before);
  c.rotation = EulerToQuat(Vec3(10.0f, 15.0f, 0.0f));
  // Turned towards +x, a point straight ahead on the old axis drifts left of centre.
  EXPECT_LT(WorldToScreen(c, p).x, 270.0f);
}

TEST(CameraTest, ScreenRayPassesThroughThePixel) {
  const Camera c = LookingDownTheLane();
  for (const Vec2 pixel : {Vec2(270, 480), Vec2(10, 20), Vec2(530, 950), Vec2(100, 800)}) {
    const Ray ray = ScreenPointToRay(c, pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const Vec3 back = WorldToScreen(c, ray.origin + ray.direction * 37.0f);
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
  }
}

}  // namespace
}  // namespace lb::render
