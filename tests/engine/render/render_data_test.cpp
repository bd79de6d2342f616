// Resource rules shared by every renderer, the null renderer's answers, the handle pool, the
// shadow frustum and line ribbons.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/handle_pool.h"
#include "engine/render/line_ribbon.h"
#include "engine/render/mip_chain.h"
#include "engine/render/null_renderer.h"
#include "engine/render/shadow_frustum.h"

namespace lb::render {
namespace {

// The smallest mesh that passes ValidateMesh: positions and indices only, no normals, uvs or
// colours. Tests copy it and break one thing, so it has to stay valid itself.
MeshData Triangle() {
  MeshData m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.indices = {0, 1, 2};
  return m;
}

TEST(MeshDataTest, ValidationNamesTheProblem) {
  EXPECT_EQ(ValidateMesh(Triangle()), "");
  struct Case {
    const char* name;
    void (*spoil)(MeshData&);
    const char* expect;
  };
  // Each case breaks a single rule, and its text holds the count the message must name. With 3
  // vertices the highest valid index is 2, so 3 is the first one out of range. The extra index 0
  // is in range, so only the total of 4, not a multiple of three, is at fault.
  const Case cases[] = {
      {"index out of range", [](MeshData& m) { m.indices[2] = 3; }, "only 3 vertices"},
      {"partial triangle", [](MeshData& m) { m.indices.push_back(0); }, "whole triangles"},
      {"normals short",
       [](MeshData& m) {
         m.normals = {{0, 0, 1}};
       },
       "1 normals"},
      {"uvs short",
       [](MeshData& m) {
         m.uvs = {{0, 0}, {1, 1}};
       },
       "2 uvs"},
      {"colours long", [](MeshData& m) { m.colours.assign(4, Vec4(1)); }, "4 colours"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one case's damage does not carry over into the next.
    MeshData m = Triangle();
    c.spoil(m);
    EXPECT_NE(ValidateMesh(m).find(c.expect), std::string::npos)
        << c.name << ": " << ValidateMesh(m);
  }
}

TEST(MeshDataTest, FlatFacesShareOneNormalAtEveryCornerOfEachTriangle) {
  const Vec3 up(0, 1, 0), side(1, 0, 0);
  MeshData two_faces;
  // The point (0, 0, 1) is listed twice, as vertices 2 and 5, because a vertex holds one normal
  // and the two faces need different ones there.
  two_faces.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};
  two_faces.normals = {up, up, up, side, side, side};
  two_faces.indices = {0, 1, 2, 3, 4, 5};
  struct Case {
    const char* name;
    MeshData mesh;
    bool flat;
  };
  MeshData smooth = two_faces, no_normals = two_faces, zero = two_faces, no_triangles = two_faces;
  smooth.indices = {0, 1, 3};  // a corner of the other face: its normal differs
  no_normals.normals.clear();
  // These normals all agree with one another, so comparing corners alone would call the mesh flat;
  // a normal without length has to be turned down separately.
  zero.normals = std::vector<Vec3>(6, Vec3(0.0f));
  // The normals stay and only the triangles go: with nothing to check, the answer must be false
  // rather than true by default.
  no_triangles.indices.clear();
  const Case cases[] = {{"two faces of one normal each", two_faces, true},
                        {"a triangle across two faces", smooth, false},
                        {"no normals", no_normals, false},
                        {"normals of no length", zero, false},
                        {"no triangles", no_triangles, false}};
  for (const Case& c : cases) EXPECT_EQ(HasFlatFaces(c.mesh), c.flat) << c.name;
}

TEST(HandlePoolTest, StaleHandlesNeverReachAReusedSlot) {
  HandlePool<MeshHandle, int> pool;
  const MeshHandle a = pool.Add(1);
  const MeshHandle b = pool.Add(2);
  EXPECT_TRUE(pool.Remove(a));
  // The first removal made the handle stale, so a repeat must fail and must not free the slot
  // twice.
  EXPECT_FALSE(pool.Remove(a));
  const MeshHandle c = pool.Add(3);  // reuses a's slot
  // Both handles have the same index, so the index alone cannot tell them apart; the handle's
  // other member is what keeps the old one from reaching the new value.
  EXPECT_EQ(c.index, a.index);
  EXPECT_EQ(pool.Get(a), nullptr);
  EXPECT_EQ(*pool.Get(c), 3);
  EXPECT_EQ(*pool.Get(b), 2);
  EXPECT_EQ(pool.Get(MeshHandle{}), nullptr);
  // An index past the slots in use must be answered with null, not read out of bounds.
  EXPECT_EQ(pool.Get(MeshHandle{99, 0}), nullptr);
  EXPECT_EQ(pool.Size(), 2u);
}

TEST(NullRendererTest, AcceptsFramesRejectsBadResourcesAndAnswersSizes) {
  NullRenderer r;
  EXPECT_TRUE(r.CreateMesh(Triangle()));
  MeshData bad = Triangle();
  bad.indices[0] = 7;
  EXPECT_FALSE(r.CreateMesh(bad));
  TextureData tex(4, 2);
  const TextureHandle t = r.CreateTexture(tex, true);
  EXPECT_EQ(r.TextureSize(t), (IntSize{4, 2}));
  // The width and height still say 4 x 2 but the pixel data is now short, so both creating and
  // updating must refuse it.
  tex.pixels.pop_back();
  EXPECT_FALSE(r.CreateTexture(tex, false));
  EXPECT_FALSE(r.UpdateTexture(t, tex));
  r.DestroyTexture(t);
  EXPECT_EQ(r.TextureSize(t), (IntSize{}));

  MaterialDesc desc;
  desc.base_colour = Vec4(1, 0, 0, 1);
  const MaterialHandle m = r.CreateMaterial(desc);
  // Besides testing the update, this leaves the material transparent for the frame below, which is
  // why that frame counts no shadow casters.
  desc.transparent = true;
  EXPECT_TRUE(r.UpdateMaterial(m, desc));
  EXPECT_TRUE(r.GetMaterial(m)->transparent);

  EXPECT_TRUE(r.ReadPixels().pixels.empty()) << "no frame yet";
  Camera cam;
  cam.viewport_width = 64;
  cam.viewport_height = 32;
  r.DrawQuad2D({});  // outside a frame: ignored
  r.BeginFrame(cam, {}, {});
  r.DrawMesh(r.CreateMesh(Triangle()), m, Mat4(1.0f));
  // A handle that names no mesh is skipped: the counts below stay at one mesh and one triangle.
  r.DrawMesh(MeshHandle{}, m, Mat4(1.0f));
  Quad2D q;
  q.rect = Rect{0, 0, 5, 5};
  r.DrawQuad2D(q);
  r.EndFrame();
  EXPECT_EQ(r.FrameSize(), (IntSize{64, 32}));
  EXPECT_EQ(r.LastFrameStats().meshes, 1);
  EXPECT_EQ(r.LastFrameStats().triangles, 1);
  EXPECT_EQ(r.LastFrameStats().shadow_casters, 0) << "transparent materials cast no shadow";
  EXPECT_EQ(r.LastFrameStats().quads_2d, 1);
  const TextureData frame = r.ReadPixels();
  EXPECT_EQ(frame.width, 64);
  EXPECT_EQ(frame.height, 32);
}

TEST(MipChainTest, LevelsHalveDownToOnePixelAndAverageBoxes) {
  TextureData base(5, 2);  // odd width: the last column is used twice
  for (int x = 0; x < 5; ++x) {
    // The top row alternates red 0 and 1 with full alpha; the bottom row is green with alpha 0.
    // Blue is 1 throughout, so averaging must leave it at 255.
    base.SetColour(x, 0, Vec4(x % 2 ? 1.0f : 0.0f, 0.0f, 1.0f, 1.0f));
    base.SetColour(x, 1, Vec4(0.0f, 1.0f, 1.0f, 0.0f));
  }
  const std::vector<TextureData> levels = MipLevelsBelow(base);
  // The base is not part of the result: 5 x 2 gives 2 x 1, then 1 x 1.
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].width, 2);
  EXPECT_EQ(levels[0].height, 1);
  EXPECT_EQ(levels[1].width, 1);
  // This texel averages columns 0 and 1 of both rows. Its green comes only from texels of alpha 0
  // and still counts in full, so colours are averaged without weighting by alpha.
  const uint8_t* p = levels[0].At(0, 0);
  EXPECT_EQ(p[0], 64);   // (0 + 255 + 0 + 0) / 4, rounded
  EXPECT_EQ(p[1], 128);  // half the rows are green
  EXPECT_EQ(p[2], 255);
  EXPECT_EQ(p[3], 128);
  EXPECT_TRUE(MipLevelsBelow(TextureData(1, 1)).empty());
  EXPECT_TRUE(MipLevelsBelow(TextureData()).empty());
  EXPECT_EQ(MipLevelsBelow(TextureData(1, 8)).size(), 3u) << "1x4, 1x2, 1x1";
}

TEST(MipChainTest, AChainMadeAheadIsCheckedAgainstItsBase) {
  const TextureData base(8, 2);
  const std::vector<TextureData> good = MipLevelsBelow(base);  // 4x1, 2x1, 1x1
  ASSERT_EQ(good.size(), 3u);
  // Copies the valid chain and applies one change to the copy, so each case differs from a passing
  // chain in one respect.
  const auto with = [&](auto change) {
    std::vector<TextureData> chain = good;
    change(chain);
    return chain;
  };
  struct Case {
    const char* what;
    TextureData base;
    std::vector<TextureData> below;
    bool fits;
  };
  const Case cases[] = {
      {"as made", base, good, true},
      {"last level missing", base, with([](auto& c) { c.pop_back(); }), false},
      {"a level past 1x1", base, with([](auto& c) { c.emplace_back(1, 1); }), false},
      {"a level the wrong size", base, with([](auto& c) { c[1] = TextureData(2, 2); }), false},
      {"a level short of pixels", base, with([](auto& c) { c[0].pixels.pop_back(); }), false},
      {"no levels for a 1x1 base", TextureData(1, 1), {}, true},
      {"no levels for a bigger base", base, {}, false},
      {"an empty base", TextureData(), {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMipChainOf(c.base, c.below), c.fits) << c.what;
  const MipmappedTexture made = WithMipLevels(TextureData(8, 2));
  EXPECT_EQ(made.base.width, 8);
  EXPECT_TRUE(IsMipChainOf(made.base, made.below));
}

TEST(ShadowFrustumTest, EveryCornerOfTheRegionLandsOnTheMap) {
  // A slanting light, one straight down and a shallow one. Straight down is parallel to the y
  // axis, where a view built with y as its up vector has no defined sideways direction. None of
  // the directions has unit length.
  for (const Vec3 dir : {Vec3(-0.35f, -1.0f, 0.45f), Vec3(0, -1, 0), Vec3(1, -0.2f, 0)}) {
    DirectionalLight light;
    light.direction = dir;
    light.shadow_region = {Vec3(10, -0.5f, -75), Vec3(33, 9, -10)};
    const Mat4 m = ShadowViewProjection(light);
    for (int i = 0; i < 8; ++i) {
      // The bits of i choose the low or high end on x, y and z, so 0 to 7 visits the eight
      // corners.
      const Vec3 c((i & 1) ? 33.0f : 10.0f, (i & 2) ? 9.0f : -0.5f, (i & 4) ? -10.0f : -75.0f);
      const Vec4 p = m * Vec4(c, 1.0f);
      // Depth is checked as well as x and y. There is no division by w, so the matrix has to leave
      // w at 1, as an orthographic projection does.
      for (int k = 0; k < 3; ++k) {
        EXPECT_GT(p[k], -1.0f);
        EXPECT_LT(p[k], 1.0f);
      }
    }
    // Tight: the region's own centre is near the middle and the map is not much larger.
    const Vec4 centre = m * Vec4(21.5f, 4.25f, -42.5f, 1.0f);
    // The centre is the mean of the region's ends: (10 + 33) / 2 = 21.5, (-0.5 + 9) / 2 = 4.25 and
    // (-75 - 10) / 2 = -42.5.
    EXPECT_NEAR(centre.x, 0.0f, 0.05f);
    EXPECT_NEAR(centre.y, 0.0f, 0.05f);
  }
}

// A sphere's height in a map's texels: its diameter over the span of clip space the map covers,
// along whichever of the map's axes it spans more of; turning it about the light changes nothing.
TEST(ShadowFrustumTest, ASpheresTexelsAreItsDiameterAcrossTheMap) {
  const Mat4 turned = glm::rotate(Mat4(1.0f), 0.7f, Vec3(0, 0, 1));
  // The map is 64 texels over clip space from -1 to 1, so 32 texels to a unit. The sphere's radius
  // is the length of half_extent: (0.3, 0.4, 0) gives 0.5, a diameter of 1 and 32 texels.
  // Stretching y by 2 makes the diameter 2 there, hence 64, and stretching z changes nothing.
  const struct {
    const char* what;
    Mat4 mvp;
    Vec3 half_extent;
    float texels;
  } cases[] = {
      {"one clip unit across", Mat4(1.0f), Vec3(0.5f, 0.0f, 0.0f), 32.0f},
      {"a box's corner sphere", Mat4(1.0f), Vec3(0.3f, 0.4f, 0.0f), 32.0f},
      {"squeezed across, stretched up", glm::scale(Mat4(1.0f), Vec3(0.5f, 2.0f, 1.0f)),
       Vec3(0.5f, 0.0f, 0.0f), 64.0f},
      {"turned about the light", turned, Vec3(0.0f, 0.5f, 0.0f), 32.0f},
      {"deeper along the light only", glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, 9.0f)),
       Vec3(0.5f, 0.0f, 0.0f), 32.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(SphereTexels(c.mvp, c.half_extent, 64), c.texels, 1e-3f);
  }
}

// A box takes shadows unless it lies wholly off one side of the map or wholly beyond its far side;
// one straddling a side or the far side, or nearer than the map's near side, still may.
TEST(ShadowFrustumTest, OnlyABoxWhollyOffTheMapsSidesOrBeyondItsFarSideTakesNoShadow) {
  const Vec3 half(0.1f);  // map coordinates straight from the mesh's space
  // The map covers 0 to 1 on each axis, and a box reaches 0.1 either side of its centre. At x =
  // -0.2 it ends at -0.1, off the map; at 0.05 it runs from -0.05 to 0.15 and straddles the side.
  // The corner case spans x up to 0.05 and y from 0.95, so it still overlaps.
  const struct {
    const char* what;
    Vec3 centre;
    bool reaches;
  } cases[] = {
      {"in the middle", {0.5f, 0.5f, 0.5f}, true},
      {"across the left side", {0.05f, 0.5f, 0.5f}, true},
      {"across the far side", {0.5f, 0.5f, 0.95f}, true},
      {"nearer than the near side", {0.5f, 0.5f, -0.5f}, true},
      {"off the left", {-0.2f, 0.5f, 0.5f}, false},
      {"off the right", {1.2f, 0.5f, 0.5f}, false},
      {"off the bottom", {0.5f, -0.2f, 0.5f}, false},
      {"off the top", {0.5f, 1.2f, 0.5f}, false},
      {"beyond the far side", {0.5f, 0.5f, 1.2f}, false},
      {"off a corner, across both sides' lines", {-0.05f, 1.05f, 0.5f}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReachesShadowMap(Mat4(1.0f), c.centre, half), c.reaches) << c.what;
  // Placed by a matrix: moved off the map's right side by the mesh's placement.
  EXPECT_FALSE(
      ReachesShadowMap(glm::translate(Mat4(1.0f), Vec3(2, 0, 0)), {0.5f, 0.5f, 0.5f}, half));
}

TEST(LineRibbonTest, FacesTheCameraWithTheRequestedWidth) {
  LineDraw line;
  // Without the repeat, three points remain, making two segments of two triangles each: the 12
  // vertices expected below.
  line.points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 20}};  // a repeated point is skipped
  line.width = 2.0f;
  line.colour = Vec4(1, 1, 1, 1);
  line.end_alpha = 0.0f;
  std::vector<LineVertex> out;
  // The line runs along z and the camera is high above it, so the direction square to both the
  // line and the view is x.
  BuildLineRibbon(line, Vec3(0, 50, -10), out);
  ASSERT_EQ(out.size(), 12u);
  // Seen from above, the ribbon spreads across x.
  EXPECT_NEAR(std::abs(out[0].position.x - out[1].position.x), 2.0f, 1e-4f);
  // Alpha fades along the line, from the colour's own 1 at the first point to end_alpha at the
  // last.
  EXPECT_NEAR(out[0].colour.a, 1.0f, 1e-6f);
  EXPECT_NEAR(out.back().colour.a, 0.0f, 1e-6f);
  out.clear();
  // Two equal points give no direction to spread the ribbon across, so the result must be no
  // vertices at all.
  line.points = {{1, 1, 1}, {1, 1, 1}};
  BuildLineRibbon(line, Vec3(0, 50, 0), out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace lb::render
