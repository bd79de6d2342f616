// Procedural meshes face outwards with consistent normals; textures are sized, deterministic and
// carry the features they promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/art/ball_textures.h"
#include "content/art/lane_textures.h"
#include "content/art/pin_textures.h"
#include "content/art/shape_meshes.h"
#include "content/art/showcase_scene.h"
#include "content/art/ui_textures.h"

namespace lb::art {
namespace {

using render::MeshData;

// Checks winding against the stored normals triangle by triangle, and for closed shapes also
// against a known centre. The open shapes leave that centre unused.
TEST(ShapeMeshTest, EveryTriangleWindsTowardsItsNormals) {
  struct Case {
    const char* name;
    MeshData mesh;
    Vec3 centre;  // for closed shapes: normals point away from it
    bool closed;
  };
  const Case cases[] = {
      {"sphere", MakeSphere(2.5f, 24, 12), Vec3(0), true},
      {"box", MakeBox({2, 3, 4}), Vec3(0), true},
      {"lathe pin", MakeLathe(ShowcasePinProfile(), 12), Vec3(0, 4, 0), false},
      {"rounded rect", MakeRoundedRect(4, 2, 0.5f, 4), Vec3(0), false},
      {"disc", MakeDisc(1, 16), Vec3(0), false},
      {"ring", MakeRing(1, 2, 16), Vec3(0), false},
      {"tiny segment counts", MakeSphere(1, 1, 1), Vec3(0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty string means the mesh is valid. This has to hold before the loop below uses the
    // indices to reach into positions and normals.
    ASSERT_EQ(render::ValidateMesh(c.mesh), "");
    ASSERT_GT(c.mesh.TriangleCount(), 0u);
    ASSERT_EQ(c.mesh.normals.size(), c.mesh.positions.size());
    ASSERT_EQ(c.mesh.uvs.size(), c.mesh.positions.size());
    for (size_t t = 0; t < c.mesh.indices.size(); t += 3) {
      const uint32_t i0 = c.mesh.indices[t], i1 = c.mesh.indices[t + 1], i2 = c.mesh.indices[t + 2];
      const Vec3 a = c.mesh.positions[i0], b = c.mesh.positions[i1], d = c.mesh.positions[i2];
      // The cross product points to the side from which the corners run counter-clockwise, and its
      // length is twice the area, so zero means a collapsed triangle.
      const Vec3 face = glm::cross(b - a, d - a);
      ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
      // The sum is not normalised because only the sign of the dot product matters.
      const Vec3 n = c.mesh.normals[i0] + c.mesh.normals[i1] + c.mesh.normals[i2];
      EXPECT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3 << " winds against its normals";
      // Winding and normals could agree and still both point inwards, so the face must also point
      // away from the centre, measured at the triangle's centroid.
      if (c.closed) {
        EXPECT_GT(glm::dot(face, (a + b + d) / 3.0f - c.centre), 0.0f);
      }
    }
  }
}

TEST(ShapeMeshTest, LatheFollowsTheProfileAndMapsHeightToV) {
  const std::vector<Vec2> profile = ShowcasePinProfile();
  const MeshData m = MakeLathe(profile, 8);
  // Eight segments give nine vertices for each profile point, stored point by point, so i / 9
  // finds the point: vertex 20 belongs to point 2.
  ASSERT_EQ(m.positions.size(), profile.size() * 9);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const Vec2& p = profile[i / 9];
    EXPECT_NEAR(glm::length(Vec2(m.positions[i].x, m.positions[i].z)), p.x, 1e-4f);
    // V is the height divided by 8, so a point at height 4 has v 0.5.
    EXPECT_NEAR(m.uvs[i].y, p.y / 8.0f, 1e-5f);
  }
  // A single profile point spans no surface and gives an empty mesh.
  EXPECT_TRUE(MakeLathe({{1, 0}}, 8).positions.empty());
}

TEST(ShapeMeshTest, SphereUvsFaceTheCameraTheRightWayRound) {
  // On the side a camera looking down +z sees (-z), u grows towards +x (the screen's right).
  const MeshData m = MakeSphere(1.0f, 16, 8);
  for (size_t i = 0; i + 1 < m.positions.size(); ++i) {
    const Vec3 p = m.positions[i], q = m.positions[i + 1];
    // Asking for a growing u skips neighbours in the list where u falls back, as when one row of
    // vertices ends and the next begins.
    if (p.z < -0.5f && q.z < -0.5f && m.uvs[i + 1].x > m.uvs[i].x) {
      EXPECT_GT(q.x, p.x);
    }
  }
}

TEST(ProceduralTextureTest, SizesAndDeterminism) {
  const render::TextureData lane = MakeLaneBoardsTexture();
  EXPECT_TRUE(lane.IsValid());
  EXPECT_EQ(lane.pixels, MakeLaneBoardsTexture().pixels);
  const render::TextureData ball = MakeBallCoverTexture(2, 64);
  EXPECT_EQ(ball.width, 128);
  EXPECT_EQ(ball.height, 64);
  EXPECT_NE(ball.pixels, MakeBallCoverTexture(3, 64).pixels);
  // An index of -1 wraps round to the last colourway.
  EXPECT_EQ(MakeBallCoverTexture(-1, 32).pixels,
            MakeBallCoverTexture(static_cast<int>(BallColourways().size()) - 1, 32).pixels);
  for (const render::TextureData& t :
       {MakeShadowBlobTexture(), MakeCoinTexture(), MakeKnobTexture(), MakePinTexture()})
    EXPECT_TRUE(t.IsValid());
}

TEST(ProceduralTextureTest, LaneHasBoardLinesAndArrows) {
  LaneBoardsOptions o;
  o.width = 390;  // ten pixels a board
  o.height = 200;
  // Arrows stay off for the seam check, so that a dark sample can only come from the boards.
  o.arrows = false;
  const render::TextureData plain = MakeLaneBoardsTexture(o);
  // A seam between boards is darker than the middle of the board beside it.
  const float seam = glm::length(Vec3(plain.Colour(100, 50)));
  // At ten pixels a board, x = 100 lies on a seam and x = 105 halfway across the next board; the
  // colour's length serves as brightness.
  const float middle = glm::length(Vec3(plain.Colour(105, 50)));
  EXPECT_LT(seam, middle * 0.85f);
  o.arrows = true;
  const render::TextureData arrows = MakeLaneBoardsTexture(o);
  int dark = 0;
  for (int y = 0; y < o.height; ++y)
    for (int x = 0; x < o.width; ++x) dark += arrows.Colour(x, y).r < 0.35f;
  EXPECT_GT(dark, 100);
}

TEST(ProceduralTextureTest, PinStripesAreRedAtTheNeckOnly) {
  const PinLook look;
  const render::TextureData pin = MakePinTexture(look, 256);
  // The stripe's position is a fraction of the texture's height, so it is scaled by the 256 rows
  // to find one; row 128 below is mid-height.
  const Vec4 stripe = pin.Colour(8, static_cast<int>(look.lower_stripe * 256));
  const Vec4 body = pin.Colour(8, 128);
  // White is also high in red, so the stripe must exceed its own green by a wide margin.
  EXPECT_GT(stripe.r, stripe.g + 0.5f);
  EXPECT_GT(body.g, 0.85f);
}

TEST(ProceduralTextureTest, PanelIsWhiteWithDarkShadowAndSensibleBorders) {
  const NineSliceArt panel = MakePanelTexture();
  const render::TextureData& t = panel.texture;
  const Vec4 centre = t.Colour(t.width / 2, t.height / 2);
  EXPECT_GT(centre.r, 0.85f);
  EXPECT_EQ(centre.a, 1.0f);
  // Row 0 is the bottom of the texture: the sample near the top must be lighter than the one at
  // row 30, and the shadow is looked for at row 6.
  EXPECT_GT(t.Colour(t.width / 2, t.height - 24).r, t.Colour(t.width / 2, 30).r) << "gradient";
  const Vec4 shadow = t.Colour(t.width / 2, 6);  // below the panel
  EXPECT_LT(shadow.r, 0.1f);
  EXPECT_GT(shadow.a, 0.05f);
  EXPECT_EQ(t.Colour(0, t.height - 1).a, 0.0f) << "corner outside the rounding is clear";
  EXPECT_GT(panel.borders.left, 28.0f);
  // The side borders must leave some width between them for the part that stretches.
  EXPECT_LT(panel.borders.left + panel.borders.right, static_cast<float>(t.width));
}

// A nine-sliced panel drawn with a plain centre shows what the texture would: every texel a
// bilinear tap inside the centre reads (one texel beyond its edges included) is the declared ramp.
TEST(ProceduralTextureTest, PanelCentresAreTheRampsTheyDeclare) {
  PanelStyle square;
  square.corner_radius = 4.0f;
  square.gradient = 0.4f;
  square.shadow_offset = 0.0f;
  PanelStyle small;
  small.size = 64;
  small.corner_radius = 12.0f;
  small.shadow_blur = 4.0f;
  const struct {
    const char* name;
    NineSliceArt art;
  } cases[] = {{"panel", MakePanelTexture()},
               {"button", MakeButtonTexture(128)},
               {"square panel", MakePanelTexture(square)},
               {"small panel", MakePanelTexture(small)}};
  EXPECT_FALSE(MakeButtonTexture(48).borders.plain_centre) << "its borders leave no centre";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const render::TextureData& t = c.art.texture;
    const render::NineSliceBorders& b = c.art.borders;
    ASSERT_TRUE(b.plain_centre.has_value());
    // The ranges take in one texel beyond the centre on each side, with the upper bound exclusive.
    // For a width of 64 and borders of 20, x runs from 19 to 44, while the centre itself is 20 to
    // 43. Rounding the borders down can only widen the range.
    const int x0 = static_cast<int>(std::floor(b.left)) - 1;
    const int x1 = t.width - static_cast<int>(std::floor(b.right)) + 1;
    const int y0 = static_cast<int>(std::floor(b.bottom)) - 1;
    const int y1 = t.height - static_cast<int>(std::floor(b.top)) + 1;
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    float worst = 0.0f;
    for (int y = y0; y < y1; ++y) {
      // The ramp spans the whole texture height, not just the centre, and is sampled at the middle
      // of a texel: row 0 of 64 has v = 0.5 / 64.
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height);
      const Vec4 ramp = glm::mix(b.plain_centre->at_bottom, b.plain_centre->at_top, v);
      for (int x = x0; x < x1; ++x) {
        const Vec4 d = glm::abs(t.Colour(x, y) - ramp);
        // Keeps the largest error over all four channels, so a bad panel fails once instead of
        // once for every texel.
        worst = std::max({worst, d.r, d.g, d.b, d.a});
      }
    }
    // Rounding to 8 bits can move a channel by up to 0.5 / 255; the remaining 0.1 leaves room for
    // float error.
    EXPECT_LE(worst, 0.6f / 255.0f) << "a texel of the centre is off its ramp";
  }
}

}  // namespace
}  // namespace lb::art
