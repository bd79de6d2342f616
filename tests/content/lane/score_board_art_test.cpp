// The ray burst's shown parts: every texel a bilinear tap can read from where the picture shows
// lies inside exactly one part, and the parts leave out most of the clear picture.
#include "content/lane_scene/score_board_art.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lb::content {
namespace {

// Twice the signed area of the triangle a, b, p: which side of the edge a-b the point p is on.
float Side(const Vec2& a, const Vec2& b, const Vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// True when p is inside the convex quad (strictly, by `inset`, for the overlap count).
bool Inside(const render::QuadCorners& q, const Vec2& p, float inset = 0.0f) {
  float sign = 0.0f;
  for (size_t i = 0; i < 4; ++i) {
    const Vec2& a = q[i];
    const Vec2& b = q[(i + 1) % 4];
    if (a == b) continue;  // a triangle's repeated corner
    const float s = Side(a, b, p) / glm::length(b - a);
    if (sign == 0.0f) sign = s >= 0.0f ? 1.0f : -1.0f;
    if (s * sign < inset) return false;
  }
  return true;
}

float Area(const render::QuadCorners& q) {
  return 0.5f * std::abs(Side(q[0], q[1], q[2]) + Side(q[0], q[2], q[3]));
}

TEST(RayPictureTest, ItsPartsHoldEveryTexelThatShowsOnceAndLeaveOutTheClearRest) {
  for (const int rays : {16, 12}) {
    SCOPED_TRACE(rays);
    const int size = kRayTextureSize;
    const render::TextureData picture = MakeRayTexture(size, rays);
    const std::vector<render::QuadCorners> parts = RayPictureParts(size, rays);
    const float texel = 1.0f / static_cast<float>(size);
    int outside = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (picture.At(x, y)[3] == 0) continue;
        // A tap anywhere within a texel of this one's centre reads it.
        const Vec2 centre((x + 0.5f) * texel, (y + 0.5f) * texel);
        for (const Vec2 d : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1), Vec2(0, 0)}) {
          const Vec2 p = centre + d * texel;
          bool held = false;
          for (const render::QuadCorners& part : parts) held = held || Inside(part, p);
          outside += held ? 0 : 1;
        }
      }
    }
    EXPECT_EQ(outside, 0) << "taps of shown texels fall outside every part";

    int overlapping = 0;
    for (int j = 0; j < 300; ++j) {
      for (int i = 0; i < 300; ++i) {
        const Vec2 p((i + 0.5f) / 300.0f, (j + 0.5f) / 300.0f);
        int holders = 0;
        for (const render::QuadCorners& part : parts) holders += Inside(part, p, 1e-5f) ? 1 : 0;
        overlapping += holders > 1 ? 1 : 0;
      }
    }
    EXPECT_EQ(overlapping, 0) << "a pixel in two parts would be blended twice";

    float area = 0.0f;
    for (const render::QuadCorners& part : parts) area += Area(part);
    EXPECT_LT(area, 0.65f) << "of the whole picture";
  }
}

}  // namespace
}  // namespace lb::content
