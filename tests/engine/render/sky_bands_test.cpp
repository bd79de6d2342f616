// The sky left out behind closed boxes: which meshes count as closed boxes, a box's outline on
// screen, and that the cut sky still fills every pixel no box covers, in the colours of the whole
// sky; then the same through the GL renderer, over a frame that held another colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/mesh_data.h"
#include "engine/render/sky_bands.h"
#include "tests/engine/render/gl_test_context.h"

namespace lb::render {
namespace {

// A box from `lo` to `hi` on eight shared corners (corner i: bit 0 x, bit 1 y, bit 2 z on the high
// side), each face two triangles wound to face out.
MeshData Box(const Vec3& lo, const Vec3& hi) {
  MeshData m;
  for (int i = 0; i < 8; ++i)
    m.positions.emplace_back((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      uint32_t c[4];  // the face's corners at (u, v) = (0, 0), (1, 0), (0, 1), (1, 1)
      for (int k = 0; k < 4; ++k)
        c[k] = static_cast<uint32_t>((side << axis) | ((k & 1) << u) | (((k >> 1) & 1) << v));
      // (0, 1, 3) turns from u to v, so faces +axis: the high side keeps it, the low one turns it.
      if (side == 1)
        m.indices.insert(m.indices.end(), {c[0], c[1], c[3], c[0], c[3], c[2]});
      else
        m.indices.insert(m.indices.end(), {c[0], c[3], c[1], c[0], c[2], c[3]});
    }
  }
  return m;
}

TEST(ClosedBoxTest, OnlyABoxWoundOneWayWithEveryFaceCoveredCounts) {
  const MeshData box = Box({-1, -2, 0}, {1, 0.5f, 3});
  MeshData inward = box, one_face_turned = box, missing = box, quarter_open = box, off_corner = box,
           flat = box, through_inside = box, square;
  for (size_t t = 0; t < inward.indices.size(); t += 3)
    std::swap(inward.indices[t + 1], inward.indices[t + 2]);
  std::swap(one_face_turned.indices[1], one_face_turned.indices[2]);
  std::swap(one_face_turned.indices[4], one_face_turned.indices[5]);
  missing.indices.resize(missing.indices.size() - 3);
  // The first face's second triangle turned into one on the same side of the other diagonal: a
  // quarter of the face is left open.
  quarter_open.indices[3] = box.indices[0];
  quarter_open.indices[4] = box.indices[2];
  quarter_open.indices[5] = box.indices[4];
  off_corner.positions[7] -= Vec3(0.1f, 0.0f, 0.0f);
  for (Vec3& p : flat.positions) p.y = 0.0f;
  through_inside.indices.insert(through_inside.indices.end(), {0, 3, 5});  // no face holds these
  square.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  square.indices = {0, 1, 3, 0, 3, 2};
  struct Case {
    const char* name;
    const MeshData& mesh;
    bool closed;
  };
  const Case cases[] = {
      {"a box", box, true},
      {"wound inwards throughout", inward, true},
      {"a triangle through the inside besides", through_inside, true},
      {"one face wound the other way", one_face_turned, false},
      {"a triangle missing", missing, false},
      {"a quarter of a face open", quarter_open, false},
      {"a corner moved in", off_corner, false},
      {"no height", flat, false},
      {"a square", square, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsClosedBox(c.mesh), c.closed) << c.name;
}

// Twice the signed area of the triangle (a, b, c).
float Cross(const Vec2& a, const Vec2& b, const Vec2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// How far `p` is inside a counter-clockwise convex outline (negative outside).
float Inside(const ScreenOutline& outline, const Vec2& p) {
  float nearest = 1e30f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2& a = outline[i];
    const Vec2& b = outline[(i + 1) % outline.size()];
    nearest = std::min(nearest, Cross(a, b, p) / glm::length(b - a));
  }
  return nearest;
}

// The colour the sky's triangles give at pixel centre `p` of a target of `size`, if one covers it.
std::optional<Vec3> SkyAt(const std::vector<SkyVertex>& sky, IntSize size, const Vec2& p) {
  const Vec2 pixels(static_cast<float>(size.width), static_cast<float>(size.height));
  for (size_t t = 0; t + 2 < sky.size(); t += 3) {
    const Vec2 a = (sky[t].ndc * 0.5f + 0.5f) * pixels, b = (sky[t + 1].ndc * 0.5f + 0.5f) * pixels,
               c = (sky[t + 2].ndc * 0.5f + 0.5f) * pixels;
    const float area = Cross(a, b, c);
    const float wa = Cross(b, c, p) / area, wb = Cross(c, a, p) / area, wc = Cross(a, b, p) / area;
    if (wa >= 0.0f && wb >= 0.0f && wc >= 0.0f)
      return wa * sky[t].colour + wb * sky[t + 1].colour + wc * sky[t + 2].colour;
  }
  return std::nullopt;
}

// A camera looking along +z and a little down over a lane-like floor box the far plane cuts, a
// wall box beside it, a box straight ahead and one round the camera, which the near plane cuts.
struct BoxScene {
  Camera camera;
  Environment env;
  struct Placed {
    Vec3 lo, hi;
  };
  std::vector<Placed> boxes = {
      {{-1.5f, -1.2f, 2.0f}, {1.5f, -1.0f, 30.0f}},  // ends past the far plane
      {{1.5f, -1.2f, 2.0f}, {2.0f, 1.0f, 20.0f}},
      {{-1.0f, -1.0f, 8.0f}, {1.0f, 3.0f, 9.0f}},    // square on: upright sides on screen
      {{-3.0f, -1.0f, -1.0f}, {-2.0f, 1.0f, 4.0f}},  // round the camera: left as it is
  };
  BoxScene() {
    camera.viewport_width = 180;
    camera.viewport_height = 320;
    camera.far_plane = 25.0f;
    camera.rotation = glm::angleAxis(glm::radians(8.0f), Vec3(1, 0, 0));
    env.sky_top = {0.1f, 0.2f, 0.6f};
    env.sky_horizon = {0.7f, 0.6f, 0.5f};
  }
  IntSize Size() const { return {camera.viewport_width, camera.viewport_height}; }
  std::vector<ScreenOutline> Outlines() const {
    std::vector<ScreenOutline> outlines;
    for (const Placed& b : boxes)
      outlines.push_back(
          BoxOutline(ViewProjection(camera), (b.lo + b.hi) * 0.5f, (b.hi - b.lo) * 0.5f, Size()));
    return outlines;
  }
};

TEST(SkyBandsTest, ABoxsOutlineIsItsPartBeforeTheFarPlaneAndNoneWhenTheNearPlaneCutsIt) {
  const BoxScene scene;
  const std::vector<ScreenOutline> outlines = scene.Outlines();
  ASSERT_EQ(outlines.size(), 4u);
  EXPECT_TRUE(outlines[3].empty()) << "the near plane cuts it";
  const Mat4 view_proj = ViewProjection(scene.camera);
  for (int b = 0; b < 3; ++b) {
    SCOPED_TRACE(b);
    ASSERT_GE(outlines[b].size(), 4u);
    // Every point of the box's surface nearer than the far plane lands inside the outline (or on
    // it), and the outline reaches out to such points.
    const BoxScene::Placed& box = scene.boxes[static_cast<size_t>(b)];
    float farthest_inside = -1e30f;
    int inside = 0, beyond_far = 0;
    for (int i = 0; i <= 20; ++i)
      for (int j = 0; j <= 20; ++j)
        for (int k = 0; k <= 20; ++k) {
          if (i % 20 && j % 20 && k % 20) continue;  // the surface only
          const Vec3 t(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k));
          const Vec4 clip = view_proj * Vec4(glm::mix(box.lo, box.hi, t / 20.0f), 1.0f);
          if (clip.z > 0.999f * clip.w) {
            ++beyond_far;
            continue;
          }
          const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(180.0f, 320.0f);
          EXPECT_GE(Inside(outlines[b], pixel), -1e-3f);
          farthest_inside = std::max(farthest_inside, -Inside(outlines[b], pixel));
          ++inside;
        }
    EXPECT_GT(inside, 0);
    EXPECT_GT(farthest_inside, -0.5f) << "the outline hugs the box";
    EXPECT_EQ(beyond_far > 0, b == 0);
  }
}

TEST(SkyBandsTest, TheCutSkyFillsEveryPixelNoBoxCoversInTheWholeSkysColours) {
  const BoxScene scene;
  const IntSize size = scene.Size();
  const SkyGradient gradient =
      SkyGradientFor(ViewProjection(scene.camera), scene.camera.position, scene.env);
  std::vector<SkyVertex> whole, cut;
  BuildSkyTriangles(gradient, size, {}, whole);
  ASSERT_EQ(whole.size(), static_cast<size_t>(kSkyBands) * 6) << "one quad a band";
  const std::vector<ScreenOutline> outlines = scene.Outlines();
  BuildSkyTriangles(gradient, size, outlines, cut);

  int left_out = 0, inside_boxes = 0;
  float worst = 0.0f;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float inside = -1e30f;
      for (const ScreenOutline& o : outlines)
        if (!o.empty()) inside = std::max(inside, Inside(o, p));
      inside_boxes += inside >= 0.0f;
      const std::optional<Vec3> sky = SkyAt(cut, size, p);
      if (!sky) {
        ++left_out;
        ASSERT_GE(inside, 1.0f) << "a pixel left out lies a pixel inside a box, at " << x << ", "
                                << y;
        continue;
      }
      const std::optional<Vec3> expected = SkyAt(whole, size, p);
      ASSERT_TRUE(expected);
      worst = std::max(worst, glm::length(*sky - *expected));
    }
  EXPECT_LT(worst, 0.5f / 255.0f) << "the cut sky's colours are the whole sky's";
  // Cut band by band, the slanting sides of the boxes' outlines keep some of the sky behind them.
  EXPECT_GT(left_out * 5, inside_boxes * 2) << "much of what the boxes cover is left out";
  // The whole sky's corners are the gradient's own.
  EXPECT_EQ(whole[0].colour, gradient.left[0]);
  EXPECT_EQ(whole[2].colour, gradient.right[1]);
  EXPECT_EQ(whole.back().colour, gradient.left[kSkyBands]);
}

TEST(SkyBandsTest, TheSkyRisesFromTheHorizonToTheTopAndDarkensBelow) {
  Camera camera;  // level, looking along +z
  Environment env;
  env.sky_top = {0.0f, 0.0f, 1.0f};
  env.sky_horizon = {1.0f, 1.0f, 1.0f};
  const Mat4 inverse = glm::inverse(ViewProjection(camera));
  const Vec3 level = SkyColourAt(inverse, camera.position, env, {0.0f, 0.0f});
  const Vec3 up = SkyColourAt(inverse, camera.position, env, {0.0f, 1.0f});
  const Vec3 down = SkyColourAt(inverse, camera.position, env, {0.0f, -1.0f});
  EXPECT_NEAR(level.r, 1.0f, 1e-5f);
  EXPECT_LT(up.r, 0.6f);
  EXPECT_NEAR(up.b, 1.0f, 1e-5f);
  EXPECT_LT(down.b, 0.9f);
  EXPECT_NEAR(down.r, down.b, 1e-6f) << "the horizon's colour, darker";
}

// Through the renderer: boxes over a sky that leaves much of them out, drawn into a frame whose
// buffers held red: every pixel is the sky's or a box's, nothing of the frame before.
TEST(SkyBandsGlTest, ASkyLeftOutBehindBoxesLeavesNothingOfTheFrameBefore) {
  BoxScene scene;
  std::string error;
  auto window =
      test::OpenTestGlWindow(scene.camera.viewport_width, scene.camera.viewport_height, &error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  auto renderer = CreateGlRenderer({}, &error);
  if (!renderer) GTEST_SKIP() << "no GL renderer: " << error;
  DirectionalLight light;
  light.casts_shadows = false;
  MaterialDesc green;
  green.base_colour = {0, 1, 0, 1};
  green.unlit = true;
  const MaterialHandle box_material = renderer->CreateMaterial(green);
  std::vector<MeshHandle> boxes;
  for (const BoxScene::Placed& b : scene.boxes)
    boxes.push_back(renderer->CreateMesh(Box(b.lo, b.hi)));

  Environment red_sky;
  red_sky.sky_top = red_sky.sky_horizon = {1, 0, 0};
  for (int frame = 0; frame < 3; ++frame) {  // every buffer of the window red
    renderer->BeginFrame(scene.camera, light, red_sky);
    renderer->EndFrame();
    window->Swap();
  }
  scene.env.sky_top = scene.env.sky_horizon = {0, 0, 1};
  renderer->BeginFrame(scene.camera, light, scene.env);
  for (MeshHandle box : boxes) renderer->DrawMesh(box, box_material, Mat4(1.0f));
  renderer->EndFrame();
  const TextureData img = renderer->ReadPixels();
  // Edges blend the two (the view may be drawn smaller and stretched); a pixel of the frame before
  // would be red, or black where the view's own target had nothing.
  int other = 0, sky = 0, box = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Vec4 c = img.Colour(x, y);
      sky += c.r < 0.05f && c.g < 0.05f && c.b > 0.45f;  // darker below the horizon
      box += c.r < 0.05f && c.g > 0.95f && c.b < 0.05f;
      if ((c.r > 0.05f || c.g + c.b < 0.45f) && other++ == 0)
        ADD_FAILURE() << "first stray pixel at " << x << ", " << y << ": " << c.r << " " << c.g
                      << " " << c.b;
    }
  EXPECT_EQ(other, 0) << "pixels neither sky nor box";
  EXPECT_GT(box, img.width * img.height / 4);
  EXPECT_GT(sky, img.width * img.height / 10);
}

}  // namespace
}  // namespace lb::render
