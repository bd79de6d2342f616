// The GL renderer's picture: the view's mirror and face culling, sky, 2D quads over the 3D view,
// clipping, text and read-back. Skips (with the reason) where no GL context can be made.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/text_painting.h"
#include "tests/engine/render/gl_test_context.h"

namespace lb::render {
namespace {

constexpr int kW = 160, kH = 120;

// What the tests of a renderer of their own draw through: a camera over the whole test frame, a
// plain blue sky, a sun that casts no shadow.
struct PlainScene {
  Camera camera;
  Environment env;
  DirectionalLight light;
  PlainScene() {
    camera.viewport_width = kW;
    camera.viewport_height = kH;
    env.sky_top = env.sky_horizon = Vec3(0.0f, 0.0f, 1.0f);
    light.casts_shadows = false;
  }
};

// A rectangle in the plane z, facing the camera.
MeshData Square(float x0, float x1, float y0, float y1, float z) {
  MeshData m;
  m.positions = {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}};
  m.normals.assign(4, Vec3(0, 0, -1));
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window_ = test::OpenTestGlWindow(kW, kH, &error);
    if (!window_) GTEST_SKIP() << "no GL context: " << error;
    renderer_ = CreateGlRenderer({}, &error);
    if (!renderer_) GTEST_SKIP() << "no GL renderer: " << error;
    camera_.viewport_width = kW;
    camera_.viewport_height = kH;
    env_.sky_top = env_.sky_horizon = Vec3(0.0f, 0.0f, 1.0f);
    light_.casts_shadows = false;
    MaterialDesc red;
    red.base_colour = Vec4(1, 0, 0, 1);
    red.unlit = true;
    red_ = renderer_->CreateMaterial(red);
  }

  // A triangle in the plane z = 5 on the side x > 0, wound to face the camera (-z) or away, its
  // normal turned with it.
  MeshHandle Triangle(bool facing_camera) {
    MeshData m;
    m.positions = {{0.5f, -1, 5}, {0.5f, 1, 5}, {2.5f, -1, 5}};
    m.normals.assign(3, Vec3(0, 0, facing_camera ? -1.0f : 1.0f));
    m.indices = facing_camera ? std::vector<uint32_t>{0, 1, 2} : std::vector<uint32_t>{0, 2, 1};
    return renderer_->CreateMesh(m);
  }

  Vec4 Pixel(const TextureData& img, int x, int y) { return img.Colour(x, y); }

  // A square texture whose first level is red and whose smaller levels are all green: a tap shows
  // which level it read.
  static MipmappedTexture RedOverGreenLevels(int size) {
    TextureData red(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) red.SetColour(x, y, Vec4(1, 0, 0, 1));
    MipmappedTexture levels = WithMipLevels(red);
    for (TextureData& level : levels.below)
      for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) level.SetColour(x, y, Vec4(0, 1, 0, 1));
    return levels;
  }

  std::unique_ptr<window::GameWindow> window_;
  std::unique_ptr<Renderer> renderer_;
  Camera camera_;
  DirectionalLight light_;
  Environment env_;
  MaterialHandle red_;
};

TEST_F(GlRendererTest, PlusXIsOnTheRightAndOnlyFrontFacesAreDrawn) {
  const MeshHandle front = Triangle(true), back = Triangle(false);
  renderer_->BeginFrame(camera_, light_, env_);
  renderer_->DrawMesh(front, red_, Mat4(1.0f));
  renderer_->EndFrame();
  TextureData img = renderer_->ReadPixels();
  ASSERT_EQ(img.width, kW);
  // The triangle's centroid is at x = 1.17, right of centre; the left half is sky.
  const Vec3 p = WorldToScreen(camera_, Vec3(1.17f, -0.33f, 5.0f));
  EXPECT_GT(p.x, kW / 2);
  EXPECT_GT(Pixel(img, static_cast<int>(p.x), static_cast<int>(p.y)).r, 0.9f);
  EXPECT_GT(Pixel(img, kW / 4, kH / 2).b, 0.9f);
  EXPECT_EQ(renderer_->LastFrameStats().triangles, 1);

  renderer_->BeginFrame(camera_, light_, env_);
  renderer_->DrawMesh(back, red_, Mat4(1.0f));
  renderer_->EndFrame();
  img = renderer_->ReadPixels();
  EXPECT_LT(Pixel(img, static_cast<int>(p.x), static_cast<int>(p.y)).r, 0.1f) << "culled";

  // Double-sided materials draw either winding.
  MaterialDesc two_sided = *renderer_->GetMaterial(red_);
  two_sided.double_sided = true;
  renderer_->UpdateMaterial(red_, two_sided);
  renderer_->BeginFrame(camera_, light_, env_);
  renderer_->DrawMesh(back, red_, Mat4(1.0f));
  renderer_->EndFrame();
  img = renderer_->ReadPixels();
  EXPECT_GT(Pixel(img, static_cast<int>(p.x), static_cast<int>(p.y)).r, 0.9f);
}

// A lit double-sided material shows a back face lit as the side it shows: the same triangle, wound
// away with its normal turned from the camera, looks as it does wound to face it. (Single-sided
// programs leave that test out, so it must stay in the double-sided ones, matte and glossy.)
TEST_F(GlRendererTest, ABackFaceOfADoubleSidedMaterialIsLitAsTheSideItShows) {
  const MeshHandle front = Triangle(true), back = Triangle(false);
  DirectionalLight from_camera = light_;
  from_camera.direction = Vec3(0, 0, 1);
  Environment env = env_;
  env.ambient = Vec3(0.1f, 0.1f, 0.1f);
  const Vec3 p = WorldToScreen(camera_, Vec3(1.17f, -0.33f, 5.0f));
  for (const float specular : {0.0f, 0.5f}) {
    SCOPED_TRACE(specular);
    const MaterialHandle material = renderer_->CreateMaterial(
        {.base_colour = Vec4(0.8f, 0.6f, 0.4f, 1.0f), .specular = specular, .double_sided = true});
    Vec4 seen[2];
    for (int side = 0; side < 2; ++side) {
      renderer_->BeginFrame(camera_, from_camera, env);
      renderer_->DrawMesh(side == 0 ? front : back, material, Mat4(1.0f));
      renderer_->EndFrame();
      seen[side] = Pixel(renderer_->ReadPixels(), static_cast<int>(p.x), static_cast<int>(p.y));
    }
    EXPECT_GT(seen[0].r, 0.7f) << "lit head-on";
    EXPECT_NEAR(seen[1].r, seen[0].r, 1.5f / 255.0f);
    EXPECT_NEAR(seen[1].g, seen[0].g, 1.5f / 255.0f);
  }
}

// A material with no specular takes the cheaper matte program; it must light exactly like the full
// program with a vanishing highlight (ambient, sun and emissive; nothing view-dependent), in shadow
// and out of it.
TEST_F(GlRendererTest, MatteMaterialsLightLikeTheFullProgramWithoutAHighlight) {
  MeshData quad;
  quad.positions = {{-4, -3, 5}, {-4, 3, 5}, {4, 3, 5}, {4, -3, 5}};
  quad.normals = {{0, 0.6f, -0.8f}, {0, 0.6f, -0.8f}, {0, 0.6f, -0.8f}, {0, 0.6f, -0.8f}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  const MeshHandle mesh = renderer_->CreateMesh(quad);
  DirectionalLight sun;
  sun.direction = Vec3(0.3f, -0.5f, 0.8f);
  sun.intensity = 0.9f;
  sun.casts_shadows = false;
  Environment env = env_;
  env.ambient = Vec3(0.3f, 0.25f, 0.2f);
  auto shade = [&](float specular) {
    MaterialDesc m;
    m.base_colour = Vec4(0.7f, 0.5f, 0.3f, 1.0f);
    m.specular = specular;
    m.roughness = 1.0f;  // the full program's sheen scales with specular * (1 - roughness)
    m.emissive = Vec3(0.05f, 0.0f, 0.1f);
    const MaterialHandle material = renderer_->CreateMaterial(m);
    renderer_->BeginFrame(camera_, sun, env);
    renderer_->DrawMesh(mesh, material, Mat4(1.0f));
    renderer_->EndFrame();
    return renderer_->ReadPixels().Colour(kW / 2, kH / 2);
  };
  const Vec4 matte = shade(0.0f), full = shade(1e-6f);
  EXPECT_GT(matte.r, 0.2f) << "lit, not black";
  EXPECT_NEAR(matte.r, full.r, 1.5f / 255.0f);
  EXPECT_NEAR(matte.g, full.g, 1.5f / 255.0f);
  EXPECT_NEAR(matte.b, full.b, 1.5f / 255.0f);
}

// A mesh whose vertices share one colour takes the program that folds it into the material's
// colour; it must look as when the colour is interpolated, and a mesh of several colours still
// blends them across its face.
TEST_F(GlRendererTest, VertexColoursTintTheMaterialWhetherOneOrMany) {
  MeshData quad;
  quad.positions = {{-4, -3, 5}, {-4, 3, 5}, {4, 3, 5}, {4, -3, 5}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  MaterialDesc grey;
  grey.base_colour = Vec4(0.5f, 1.0f, 1.0f, 1.0f);
  grey.unlit = true;
  const MaterialHandle material = renderer_->CreateMaterial(grey);
  auto draw = [&](const std::vector<Vec4>& colours) {
    MeshData m = quad;
    m.colours = colours;
    const MeshHandle mesh = renderer_->CreateMesh(m);
    renderer_->BeginFrame(camera_, light_, env_);
    renderer_->DrawMesh(mesh, material, Mat4(1.0f));
    renderer_->EndFrame();
    return renderer_->ReadPixels();
  };
  const Vec4 yellow(1.0f, 0.8f, 0.0f, 1.0f);
  const Vec4 one = draw(std::vector<Vec4>(4, yellow)).Colour(kW / 2, kH / 2);
  EXPECT_NEAR(one.r, 0.5f, 1.5f / 255.0f);
  EXPECT_NEAR(one.g, 0.8f, 1.5f / 255.0f);
  EXPECT_NEAR(one.b, 0.0f, 1.5f / 255.0f);

  // Black on the left edge, white on the right: the middle is half way.
  const Vec4 black(0, 0, 0, 1), white(1, 1, 1, 1);
  const TextureData blend = draw({black, black, white, white});
  const Vec4 middle = blend.Colour(kW / 2, kH / 2);
  EXPECT_NEAR(middle.g, 0.5f, 0.05f);
  EXPECT_LT(blend.Colour(kW / 2 - 20, kH / 2).g, middle.g - 0.1f);
  EXPECT_GT(blend.Colour(kW / 2 + 20, kH / 2).g, middle.g + 0.1f);
}

TEST_F(GlRendererTest, QuadsDrawInOrderOverTheViewAndRespectClipAndTexture) {
  TextureData checker(2, 1);
  checker.SetColour(0, 0, Vec4(0, 1, 0, 1));
  checker.SetColour(1, 0, Vec4(1, 1, 0, 1));
  const TextureHandle tex = renderer_->CreateTexture(checker, false, TextureWrap::kClamp);
  EXPECT_EQ(renderer_->TextureSize(tex), (IntSize{2, 1}));
  renderer_->BeginFrame(camera_, light_, env_);
  Quad2D white;
  white.rect = Rect{10, 10, 40, 40};
  renderer_->DrawQuad2D(white);
  Quad2D black = white;
  black.rect = Rect{30, 30, 40, 40};
  black.colour = Vec4(0, 0, 0, 1);
  renderer_->DrawQuad2D(black);  // later is on top
  Quad2D textured;
  textured.rect = Rect{100, 10, 40, 20};
  textured.texture = tex;
  renderer_->DrawQuad2D(textured);
  renderer_->SetClipRect2D(Rect{100, 60, 10, 40});
  Quad2D clipped = white;
  clipped.rect = Rect{100, 60, 40, 40};
  renderer_->DrawQuad2D(clipped);
  renderer_->SetClipRect2D(std::nullopt);
  renderer_->EndFrame();
  const TextureData img = renderer_->ReadPixels();
  EXPECT_GT(Pixel(img, 15, 15).r, 0.95f);                   // white, bottom-left origin
  EXPECT_LT(glm::length(Vec3(Pixel(img, 40, 40))), 0.05f);  // black over white
  EXPECT_GT(Pixel(img, 103, 20).g, 0.9f);                   // left texel: green
  EXPECT_LT(Pixel(img, 103, 20).r, 0.3f);
  EXPECT_GT(Pixel(img, 137, 20).r, 0.9f);   // right texel: yellow
  EXPECT_GT(Pixel(img, 105, 80).r, 0.95f);  // inside the clip
  EXPECT_LT(Pixel(img, 120, 80).r, 0.1f);   // outside the clip: sky
}

// Textures from sources are painted for the first frame that draws them (both in one frame here)
// and never before; one that is never drawn is never painted.
TEST_F(GlRendererTest, TexturesFromSourcesArePaintedForTheFrameThatFirstDrawsThem) {
  int paintings[3] = {0, 0, 0};
  const auto source = [&paintings](int i, Vec4 colour) {
    return MakeTextureSource(4, 4, {}, [&paintings, i, colour] {
      ++paintings[i];
      TextureData t(4, 4);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t.SetColour(x, y, colour);
      return t;
    });
  };
  const TextureHandle green = renderer_->CreateTextureFrom(source(0, {0, 1, 0, 1}), true);
  const TextureHandle yellow =
      renderer_->CreateTextureFrom(source(1, {1, 1, 0, 1}), false, TextureWrap::kClamp);
  renderer_->CreateTextureFrom(source(2, {1, 0, 0, 1}), false);
  EXPECT_EQ(renderer_->TextureSize(green), (IntSize{4, 4}));
  EXPECT_EQ(paintings[0] + paintings[1] + paintings[2], 0);
  MaterialDesc lit_green;
  lit_green.unlit = true;
  lit_green.texture = green;
  const MaterialHandle material = renderer_->CreateMaterial(lit_green);
  MeshData quad;
  quad.positions = {{-1, -1, 5}, {-1, 1, 5}, {1, 1, 5}, {1, -1, 5}};
  quad.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  quad.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
  const MeshHandle mesh = renderer_->CreateMesh(quad);
  renderer_->BeginFrame(camera_, light_, env_);
  renderer_->DrawMesh(mesh, material, Mat4(1.0f));
  renderer_->DrawQuad2D(Quad2D{.rect = Rect{2, 2, 20, 20}, .texture = yellow});
  renderer_->EndFrame();
  EXPECT_EQ(paintings[0], 1);
  EXPECT_EQ(paintings[1], 1);
  EXPECT_EQ(paintings[2], 0) << "never drawn, never painted";
  const TextureData img = renderer_->ReadPixels();
  EXPECT_GT(Pixel(img, kW / 2, kH / 2).g, 0.9f);
  EXPECT_LT(Pixel(img, kW / 2, kH / 2).r, 0.1f);
  EXPECT_GT(Pixel(img, 10, 10).r, 0.9f);
  EXPECT_GT(Pixel(img, 10, 10).g, 0.9f);
  renderer_->BeginFrame(camera_, light_, env_);
  renderer_->DrawMesh(mesh, material, Mat4(1.0f));
  renderer_->EndFrame();
  EXPECT_EQ(paintings[0], 1) << "uploaded once";
}

// Meshes of flat faces (a box's) are lit with each triangle's normal as it is, and the light that
// depends on the normal alone worked out once a face (a matte one of one colour, untextured and
// unshadowed, has its whole colour worked out once a face): the same picture as with the normals
// interpolated, glossy or matte.
TEST_F(GlRendererTest, FacesOfOneNormalAreLitAsIfTheirNormalsWereInterpolated) {
  // A roof's two faces over the view's centre, one turned left and one right, lit from the left.
  const auto roof = [](float nudge) {
    MeshData m;
    m.positions = {{-2, -1.5f, 6}, {-2, 1.5f, 6}, {0, 1.5f, 4}, {0, -1.5f, 4},
                   {0, -1.5f, 4},  {0, 1.5f, 4},  {2, 1.5f, 6}, {2, -1.5f, 6}};
    // (Tipped up a little, so the ambient light's rise with the normal shows too.)
    const Vec3 left = glm::normalize(Vec3(-1, 0.5f, -1)), right = glm::normalize(Vec3(1, 0.5f, -1));
    m.normals = {left, left, left, left, right, right, right, right};
    m.normals[0].x += nudge;  // a corner off the face's normal: interpolated as before
    m.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    return m;
  };
  light_.direction = glm::normalize(Vec3(1, -0.3f, 1));
  for (const float specular : {0.3f, 0.0f}) {
    SCOPED_TRACE(specular);
    const MaterialHandle lit = renderer_->CreateMaterial({.specular = specular});
    const auto draw = [&](const MeshData& mesh) {
      const MeshHandle handle = renderer_->CreateMesh(mesh);
      renderer_->BeginFrame(camera_, light_, env_);
      renderer_->DrawMesh(handle, lit, Mat4(1.0f));
      renderer_->EndFrame();
      return renderer_->ReadPixels();
    };
    const TextureData flat = draw(roof(0.0f));
    const TextureData interpolated = draw(roof(1e-4f));
    EXPECT_GT(Pixel(flat, kW / 2 - 20, kH / 2).r, Pixel(flat, kW / 2 + 20, kH / 2).r + 0.1f)
        << "the face turned to the light is the brighter";
    int differing = 0;
    for (size_t i = 0; i < flat.pixels.size(); ++i)
      differing += std::abs(flat.pixels[i] - interpolated.pixels[i]) > 1;
    EXPECT_EQ(differing, 0);
  }
}

// A texture painted ahead is painted once and shows in its first frame, whether the painting
// finished before that frame or that frame had to make it (both can happen: nothing waits here).
TEST_F(GlRendererTest, ATexturePaintedAheadIsPaintedOnceAndShowsInItsFirstFrame) {
  std::atomic<int> paintings{0};
  const TextureHandle blue =
      renderer_->CreateTextureFrom(MakeTextureSource(4, 4, {},
                                                     [&paintings] {
                                                       ++paintings;
                                                       TextureData t(4, 4);
                                                       for (int y = 0; y < 4; ++y)
                                                         for (int x = 0; x < 4; ++x)
                                                           t.SetColour(x, y, {0, 0, 1, 1});
                                                       return t;
                                                     }),
                                   false, TextureWrap::kClamp);
  renderer_->PaintAhead(blue);
  renderer_->PaintAhead(blue);
  for (int frame = 0; frame < 3; ++frame) {
    renderer_->BeginFrame(camera_, light_, env_);
    if (frame == 2) renderer_->DrawQuad2D(Quad2D{.rect = Rect{2, 2, 20, 20}, .texture = blue});
    renderer_->EndFrame();
  }
  EXPECT_EQ(paintings, 1);
  const TextureData img = renderer_->ReadPixels();
  EXPECT_GT(Pixel(img, 10, 10).b, 0.9f);
  EXPECT_LT(Pixel(img, 10, 10).r, 0.1f);
  renderer_->PaintAhead(blue);  // already made: nothing to do
  renderer_->BeginFrame(camera_, light_, env_);
  renderer_->EndFrame();
  EXPECT_EQ(paintings, 1);
}

// A quad far smaller than its texture samples a small mip level: green when the levels given are
// uploaded, red when they are worked out again from the red base.
TEST_F(GlRendererTest, MipLevelsMadeAheadAreUsedAndAChainThatDoesNotFitIsMadeAgain) {
  MipmappedTexture given = RedOverGreenLevels(64);
  MipmappedTexture short_chain = given;
  short_chain.below.pop_back();
  const TextureHandle used = renderer_->CreateMipmappedTexture(given);
  const TextureHandle made_again = renderer_->CreateMipmappedTexture(short_chain);
  ASSERT_TRUE(used && made_again);
  EXPECT_EQ(renderer_->TextureSize(made_again), (IntSize{64, 64}));
  renderer_->BeginFrame(camera_, light_, env_);
  for (const auto& [texture, x] : {std::pair{used, 20.0f}, std::pair{made_again, 60.0f}}) {
    Quad2D q;
    q.rect = Rect{x, 20, 4, 4};
    q.texture = texture;
    renderer_->DrawQuad2D(q);
  }
  renderer_->EndFrame();
  const TextureData img = renderer_->ReadPixels();
  EXPECT_GT(Pixel(img, 22, 22).g, 0.9f);
  EXPECT_LT(Pixel(img, 22, 22).r, 0.1f);
  EXPECT_GT(Pixel(img, 62, 22).r, 0.9f) << "the short chain was replaced, not left incomplete";
  EXPECT_LT(Pixel(img, 62, 22).g, 0.1f);
}

// A mipmapped picture drawn magnified reads its first level alone; minified along either side it
// still reads its smaller levels. Red first level, green levels below: a quad squeezed along one
// side only must come out green.
TEST_F(GlRendererTest, MagnifiedPicturesReadTheirFirstLevelAndMinifiedOnesTheirMipLevels) {
  const TextureHandle texture =
      renderer_->CreateMipmappedTexture(RedOverGreenLevels(16), TextureWrap::kClamp);
  ASSERT_TRUE(texture);
  struct Case {
    Rect rect;
    float turn;
    bool first_level;
  };
  const Case cases[] = {
      {{4, 4, 16, 16}, 0.0f, true},    // texel for texel
      {{24, 4, 32, 24}, 0.0f, true},   // larger both ways
      {{60, 4, 8, 32}, 0.0f, false},   // squeezed across, stretched along
      {{72, 4, 32, 8}, 0.0f, false},   // stretched across, squeezed along
      {{4, 40, 24, 24}, 20.0f, true},  // turned: filtered as before, and magnified
  };
  for (const Case& c : cases) {
    // One quad a frame: quads of one texture drawn together share a sampler.
    renderer_->BeginFrame(camera_, light_, env_);
    Quad2D q;
    q.rect = c.rect;
    q.rotation_degrees = c.turn;
    q.texture = texture;
    renderer_->DrawQuad2D(q);
    renderer_->EndFrame();
    const Vec4 centre =
        Pixel(renderer_->ReadPixels(), static_cast<int>(c.rect.x + c.rect.width / 2),
              static_cast<int>(c.rect.y + c.rect.height / 2));
    SCOPED_TRACE(testing::Message() << "quad at " << c.rect.x << ", " << c.rect.y);
    EXPECT_GT(c.first_level ? centre.r : centre.g, 0.9f);
    EXPECT_LT(c.first_level ? centre.g : centre.r, 0.1f);
  }
}

TEST_F(GlRendererTest, TextLeavesGlyphPixelsAndBadResourcesAreRejected) {
  std::string error;
  const auto font = Font::LoadGameFont(FontWeight::kBold, &error);
  ASSERT_TRUE(font) << error;
  renderer_->BeginFrame(camera_, light_, env_);
  renderer_->DrawText2D(*font, "II", Vec2(20, 40), 48.0f, Vec4(1, 1, 1, 1));
  renderer_->EndFrame();
  const TextureData img = renderer_->ReadPixels();
  int white = 0;
  for (int y = 40; y < 75; ++y)
    for (int x = 20; x < 60; ++x) white += Pixel(img, x, y).r > 0.9f;
  EXPECT_GT(white, 100);
  EXPECT_LT(white, 1400 * 0.8);

  TextureData bad(4, 4);
  bad.pixels.resize(3);
  EXPECT_FALSE(renderer_->CreateTexture(bad, true));
  MeshData mesh;
  mesh.positions = {{0, 0, 0}};
  mesh.indices = {0, 0, 1};
  EXPECT_FALSE(renderer_->CreateMesh(mesh));
}

TEST_F(GlRendererTest, ReadPixelsGivesTheLastFinishedFrameAfterPresentingAndDuringTheNext) {
  const auto frame_with = [&](const Vec4& colour) {
    renderer_->BeginFrame(camera_, light_, env_);
    Quad2D q;
    q.rect = Rect{20, 20, 40, 40};
    q.colour = colour;
    renderer_->DrawQuad2D(q);
  };
  frame_with(Vec4(1, 0, 0, 1));
  renderer_->EndFrame();
  window_->Swap();  // the window's back buffer is now undefined
  TextureData img = renderer_->ReadPixels();
  ASSERT_EQ(img.width, kW);
  EXPECT_GT(Pixel(img, 30, 30).r, 0.95f);
  EXPECT_GT(Pixel(img, 100, 100).b, 0.9f) << "sky";

  frame_with(Vec4(0, 1, 0, 1));  // half recorded: still the red frame
  EXPECT_GT(Pixel(renderer_->ReadPixels(), 30, 30).r, 0.95f);
  renderer_->EndFrame();
  img = renderer_->ReadPixels();
  EXPECT_GT(Pixel(img, 30, 30).g, 0.95f);
  EXPECT_EQ(renderer_->ReadPixels().pixels, img.pixels) << "reading again gives the same frame";
}

TEST_F(GlRendererTest, MeshesCreatedMidFrameDoNotDisturbWhatWasDrawn) {
  const MeshHandle front = Triangle(true);
  renderer_->BeginFrame(camera_, light_, env_);
  renderer_->DrawMesh(front, red_, Mat4(1.0f));
  std::vector<MeshHandle> more;
  for (int i = 0; i < 64; ++i) more.push_back(Triangle(true));  // grows the mesh pool
  renderer_->DrawMesh(more.back(), red_, glm::translate(Mat4(1.0f), Vec3(-3.0f, 0.0f, 0.0f)));
  renderer_->DestroyMesh(more.front());
  renderer_->EndFrame();
  const TextureData img = renderer_->ReadPixels();
  const Vec3 p = WorldToScreen(camera_, Vec3(1.17f, -0.33f, 5.0f));
  const Vec3 q = WorldToScreen(camera_, Vec3(-1.83f, -0.33f, 5.0f));
  EXPECT_GT(Pixel(img, static_cast<int>(p.x), static_cast<int>(p.y)).r, 0.9f);
  EXPECT_GT(Pixel(img, static_cast<int>(q.x), static_cast<int>(q.y)).r, 0.9f);
  EXPECT_EQ(renderer_->LastFrameStats().meshes, 2);
}

// The shadow map is drawn again only when a caster or the light has changed, and then from a layer
// of the casters that stood still (copied) with the moving ones drawn over it: every caster's
// shadow follows it, whether it moves, rests, starts or stops, or has its mesh replaced in place.
TEST_F(GlRendererTest, ShadowsFollowTheirCastersAcrossFrames) {
  const MeshHandle wall = renderer_->CreateMesh(Square(-4, 4, -3, 3, 5));
  const MeshData near_left = Square(-2.5f, -1.5f, -0.5f, 0.5f, 4);
  const MeshHandle a = renderer_->CreateMesh(near_left), b = renderer_->CreateMesh(near_left);
  MaterialDesc white;
  white.roughness = 1.0f;
  const MaterialHandle lit = renderer_->CreateMaterial(white);
  DirectionalLight sun;
  sun.direction = Vec3(1, 0, 1);  // a caster's shadow falls a unit right of it on the wall
  sun.shadow_strength = 1.0f;
  sun.shadow_region = Aabb{Vec3(-5, -4, 0), Vec3(5, 4, 6)};
  const Mat4 left(1.0f), right = glm::translate(Mat4(1.0f), Vec3(2, 0, 0));
  const Mat4 up = glm::translate(Mat4(1.0f), Vec3(0, 2.5f, 0));
  struct Step {
    const char* what;
    Mat4 a_place, b_place;
    bool replace_a;  // a's vertices moved down under the same handle first
    bool left_shadowed, right_shadowed;
  };
  const Step steps[] = {
      {"both drawn", left, right, false, true, true},
      {"nothing changed", left, right, false, true, true},
      {"b moves off, a rests", left, up * right, false, true, false},
      {"nothing changed, b off", left, up * right, false, true, false},
      {"b comes back", left, right, false, true, true},
      {"a moves off, b rests", up, right, false, false, true},
      {"a's vertices replaced", up, right, true, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.replace_a) {
      MeshData down = near_left;
      for (Vec3& p : down.positions) p.y -= 2.5f;
      ASSERT_TRUE(renderer_->UpdateMesh(a, down));
    }
    renderer_->BeginFrame(camera_, sun, env_);
    renderer_->DrawMesh(wall, lit, Mat4(1.0f));
    renderer_->DrawMesh(a, lit, step.a_place);
    renderer_->DrawMesh(b, lit, step.b_place);
    renderer_->EndFrame();
    const TextureData img = renderer_->ReadPixels();
    const auto brightness = [&](float x, float y) {
      const Vec3 p = WorldToScreen(camera_, Vec3(x, y, 5));
      return Pixel(img, static_cast<int>(p.x), static_cast<int>(p.y)).r;
    };
    const float open = brightness(0.0f, -2.0f);  // never in a shadow
    EXPECT_EQ(brightness(-1.0f, 0.0f) < 0.6f * open, step.left_shadowed) << "behind a's place";
    EXPECT_EQ(brightness(1.0f, 0.0f) < 0.6f * open, step.right_shadowed) << "behind b's place";
  }
}

// Shadows fall only within the light's shadow region: a caster reaching past the region casts its
// shadow inside it, and none on what lies off the map's sides, even where the caster covers the
// whole map across.
TEST_F(GlRendererTest, NothingIsShadowedOffTheShadowMap) {
  const MeshHandle wall = renderer_->CreateMesh(Square(-4, 4, -3, 3, 5));
  const MeshHandle strip = renderer_->CreateMesh(Square(-3.5f, -2.5f, -3, 3, 4));
  MaterialDesc white;
  white.roughness = 1.0f;
  const MaterialHandle lit = renderer_->CreateMaterial(white);
  DirectionalLight sun;
  sun.direction = Vec3(1, 0, 1);  // the strip's shadow falls on the wall at -2.5 < x < -1.5
  sun.shadow_strength = 1.0f;
  sun.shadow_region = Aabb{Vec3(-5, -1, 0), Vec3(5, 1, 6)};
  renderer_->BeginFrame(camera_, sun, env_);
  renderer_->DrawMesh(wall, lit, Mat4(1.0f));
  renderer_->DrawMesh(strip, lit, Mat4(1.0f));
  renderer_->EndFrame();
  const TextureData img = renderer_->ReadPixels();
  const auto brightness = [&](float x, float y) {
    const Vec3 p = WorldToScreen(camera_, Vec3(x, y, 5));
    return Pixel(img, static_cast<int>(p.x), static_cast<int>(p.y)).r;
  };
  const float open = brightness(1.0f, 0.0f);
  const struct {
    float x, y;
    bool shadowed;
  } points[] = {
      {-2.0f, 0.0f, true}, {-2.0f, 0.8f, true}, {-2.0f, 2.0f, false}, {-2.0f, -2.0f, false}};
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << "at (" << p.x << ", " << p.y << ")");
    EXPECT_EQ(brightness(p.x, p.y) < 0.6f * open, p.shadowed);
  }
}

// A caster standing small in the shadow map casts its stand-in's shadow there while the view still
// draws it as itself: the sizes are counted apart, in the map's texels and the frame's pixels.
TEST(GlRendererShadowTest, ACasterSmallInTheMapCastsItsStandInsShadow) {
  std::string error;
  auto window = test::OpenTestGlWindow(kW, kH, &error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  auto renderer = CreateGlRenderer({.shadow_map_size = 64}, &error);
  if (!renderer) GTEST_SKIP() << "no GL renderer: " << error;
  const MeshHandle wall = renderer->CreateMesh(Square(-4, 4, -3, 3, 5));
  const MeshHandle caster = renderer->CreateMesh(Square(-2.5f, -1.5f, -0.5f, 0.5f, 4));
  // A stand-in in another place than its mesh, so the pictures show which of the two was drawn.
  const MeshHandle raised = renderer->CreateMesh(Square(-2.5f, -1.5f, 1.0f, 2.0f, 4));
  MaterialDesc white;
  white.roughness = 1.0f;
  MaterialDesc red = white;
  red.base_colour = Vec4(1, 0, 0, 1);
  const MaterialHandle wall_look = renderer->CreateMaterial(white);
  const MaterialHandle caster_look = renderer->CreateMaterial(red);
  PlainScene scene;
  scene.light.casts_shadows = true;
  scene.light.direction = Vec3(1, 0, 1);  // a caster's shadow falls a unit right of it on the wall
  scene.light.shadow_strength = 1.0f;
  scene.light.shadow_region = Aabb{Vec3(-5, -4, 0), Vec3(5, 4, 6)};
  // The caster's bounds' sphere stands 37 pixels tall in the frame and 10 texels in the 64-texel
  // map (9 units across, with the map's slack).
  const struct {
    const char* what;
    float below;
    bool drawn_as_stand_in, shadow_of_stand_in;
  } cases[] = {
      {"large in both", 5.0f, false, false},
      {"small in the map only", 20.0f, false, true},
      {"small in both", 50.0f, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(renderer->SetSimplerMesh(caster, raised, c.below));
    renderer->BeginFrame(scene.camera, scene.light, scene.env);
    renderer->DrawMesh(wall, wall_look, Mat4(1.0f));
    renderer->DrawMesh(caster, caster_look, Mat4(1.0f));
    renderer->EndFrame();
    const TextureData img = renderer->ReadPixels();
    const auto at = [&](float x, float y, float z) {
      const Vec3 p = WorldToScreen(scene.camera, Vec3(x, y, z));
      return img.Colour(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const float open = at(0.0f, -2.0f, 5.0f).g;  // the wall, never in a shadow
    const auto shadowed = [&](float x, float y) { return at(x, y, 5.0f).g < 0.6f * open; };
    const auto red_at = [&](float x, float y) {
      const Vec4 colour = at(x, y, 4.0f);
      return colour.r - colour.g > 0.3f;
    };
    EXPECT_EQ(shadowed(-1.0f, 0.0f), !c.shadow_of_stand_in) << "behind the caster";
    EXPECT_EQ(shadowed(-1.0f, 1.5f), c.shadow_of_stand_in) << "behind the stand-in";
    EXPECT_EQ(red_at(-2.0f, 0.0f), !c.drawn_as_stand_in) << "the caster in the view";
    EXPECT_EQ(red_at(-2.0f, 1.5f), c.drawn_as_stand_in) << "the stand-in in the view";
  }
}

// Multisampled frames go through a framebuffer of the renderer's own and a resolve; the picture
// and the read-back must be the same as drawing straight into the window.
TEST(GlRendererOwnTargetTest, MultisampledFramesReadBackLikeDirectOnes) {
  std::string error;
  auto window = test::OpenTestGlWindow(kW, kH, &error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  auto renderer = CreateGlRenderer({.msaa_samples = 4}, &error);
  if (!renderer) GTEST_SKIP() << "no GL renderer: " << error;
  Camera camera;
  camera.viewport_width = kW;
  camera.viewport_height = kH;
  Environment env;
  env.sky_top = env.sky_horizon = Vec3(0.0f, 0.0f, 1.0f);
  renderer->BeginFrame(camera, {}, env);
  Quad2D q;
  q.rect = Rect{20, 20, 40, 40};
  q.colour = Vec4(1, 0, 0, 1);
  renderer->DrawQuad2D(q);
  renderer->EndFrame();
  window->Swap();
  const TextureData img = renderer->ReadPixels();
  ASSERT_EQ(img.width, kW);
  EXPECT_GT(img.Colour(30, 30).r, 0.95f);
  EXPECT_GT(img.Colour(100, 100).b, 0.9f);
}

// A scaled view whose 3D inputs are all as last frame's is only stretched again; a change to any of
// them (a texture's or a mesh's contents under the same handle, the camera, a material, a texture
// destroyed) is drawn.
TEST(GlRendererScaleTest, AScaledViewIsDrawnAgainWhenAnyOfItsInputsChanges) {
  std::string error;
  auto window = test::OpenTestGlWindow(kW, kH, &error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  auto renderer = CreateGlRenderer({.render_scale = 0.5f}, &error);
  if (!renderer) GTEST_SKIP() << "no GL renderer: " << error;
  const auto plain = [](const Vec4& colour) {
    TextureData t(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) t.SetColour(x, y, colour);
    return t;
  };
  const auto square = [](float x) {
    MeshData m;
    m.positions = {{x - 1, -1, 5}, {x - 1, 1, 5}, {x + 1, 1, 5}, {x + 1, -1, 5}};
    m.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
  };
  const TextureHandle texture = renderer->CreateTexture(plain(Vec4(1, 0, 0, 1)), false);
  const MeshHandle mesh = renderer->CreateMesh(square(0));
  ASSERT_TRUE(texture && mesh);
  MaterialDesc material;
  material.texture = texture;
  material.unlit = true;
  PlainScene scene;
  auto& [camera, env, light] = scene;
  const auto centre = [&] {
    renderer->BeginFrame(camera, light, env);
    renderer->DrawMesh(mesh, renderer->CreateMaterial(material), Mat4(1.0f));
    renderer->EndFrame();
    window->Swap();
    return renderer->ReadPixels().Colour(kW / 2, kH / 2);
  };
  const auto near = [](const Vec4& a, const Vec4& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vec4(0.02f)));
  };
  const Vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), sky(0, 0, 1, 1), dark_green(0, 0.5f, 0, 1);
  EXPECT_TRUE(near(centre(), red));
  EXPECT_TRUE(near(centre(), red)) << "the same inputs: the view as it was";
  ASSERT_TRUE(renderer->UpdateTexture(texture, plain(green)));
  EXPECT_TRUE(near(centre(), green)) << "new texels under the same texture";
  ASSERT_TRUE(renderer->UpdateMesh(mesh, square(3)));
  EXPECT_TRUE(near(centre(), sky)) << "new vertices under the same mesh";
  camera.position.x = 3;
  EXPECT_TRUE(near(centre(), green)) << "a moved camera";
  material.base_colour = Vec4(0.5f, 0.5f, 0.5f, 1);
  EXPECT_TRUE(near(centre(), dark_green)) << "a new material";
  renderer->DestroyTexture(texture);
  EXPECT_TRUE(near(centre(), Vec4(0.5f, 0.5f, 0.5f, 1))) << "its texture destroyed: drawn white";
}

// The rows of a scaled view under an opaque bar across the frame are left undrawn: the rows just
// above the bar still show this frame's view, and once the bar goes the view is drawn whole again,
// though nothing in 3D changed.
TEST(GlRendererScaleTest, AViewUnderABarAcrossTheFrameIsDrawnWholeOnceTheBarGoes) {
  std::string error;
  auto window = test::OpenTestGlWindow(kW, kH, &error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  auto renderer = CreateGlRenderer({.render_scale = 0.5f}, &error);
  if (!renderer) GTEST_SKIP() << "no GL renderer: " << error;
  const MeshHandle wall = renderer->CreateMesh(Square(-20, 20, -20, 20, 5));
  MaterialDesc material;
  material.unlit = true;
  material.base_colour = Vec4(1, 0, 0, 1);
  const MaterialHandle paint = renderer->CreateMaterial(material);
  PlainScene scene;
  constexpr float kBarTop = 61;  // half a row of the view's target
  const auto frame = [&](bool bar) {
    renderer->BeginFrame(scene.camera, scene.light, scene.env);
    renderer->DrawMesh(wall, paint, Mat4(1.0f));
    if (bar) {
      Quad2D q;
      q.rect = Rect{0, 0, kW, kBarTop};
      q.colour = Vec4(1, 1, 1, 1);
      renderer->DrawQuad2D(q);
    }
    renderer->EndFrame();
    window->Swap();
    return renderer->ReadPixels();
  };
  EXPECT_GT(frame(false).Colour(kW / 2, 10).r, 0.95f) << "the wall, red, everywhere";
  material.base_colour = Vec4(0, 1, 0, 1);
  renderer->UpdateMaterial(paint, material);
  TextureData img = frame(true);
  EXPECT_GT(img.Colour(kW / 2, 10).r, 0.95f) << "the bar, white";
  EXPECT_GT(img.Colour(kW / 2, 10).g, 0.95f) << "the bar, white";
  for (int y : {62, 63, 70})
    EXPECT_GT(img.Colour(kW / 2, y).g, 0.95f) << "green just above the bar, row " << y;
  img = frame(false);
  for (int y : {2, 30, 60, 62})
    EXPECT_GT(img.Colour(kW / 2, y).g, 0.95f) << "green where the bar was, row " << y;
}

// Quads drawn with the view lie beneath every other 2D quad, even ones submitted before them, land
// where they would over the view at any scale, keep to their clip rect, and a moved one is drawn
// where it went though the 3D view stands still.
TEST(GlRendererScaleTest, QuadsDrawnWithTheViewLieBeneathTheInterfaceAtTheViewsScale) {
  for (const float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    std::string error;
    auto window = test::OpenTestGlWindow(kW, kH, &error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    auto renderer = CreateGlRenderer({.render_scale = scale}, &error);
    if (!renderer) GTEST_SKIP() << "no GL renderer: " << error;
    PlainScene scene;
    auto& [camera, env, light] = scene;
    MaterialDesc far_away;  // a mesh off screen, so the view is a scaled one
    far_away.unlit = true;
    const MaterialHandle material = renderer->CreateMaterial(far_away);
    MeshData m;
    m.positions = {{0, 0, -5}, {0, 1, -5}, {1, 0, -5}};
    m.indices = {0, 1, 2};
    const MeshHandle behind = renderer->CreateMesh(m);
    const auto frame = [&](float with_view_x) {
      renderer->BeginFrame(camera, light, env);
      renderer->DrawMesh(behind, material, Mat4(1.0f));
      Quad2D red;
      red.rect = Rect{20, 20, 40, 40};
      red.colour = Vec4(1, 0, 0, 1);
      renderer->DrawQuad2D(red);
      renderer->SetClipRect2D(Rect{0, 0, 100, kH});
      Quad2D green;
      green.rect = Rect{with_view_x, 20, 80, 40};
      green.colour = Vec4(0, 1, 0, 1);
      green.with_view = true;
      renderer->DrawQuad2D(green);
      renderer->SetClipRect2D(std::nullopt);
      renderer->EndFrame();
      window->Swap();
      return renderer->ReadPixels();
    };
    TextureData img = frame(40);
    EXPECT_GT(img.Colour(50, 40).r, 0.95f) << "beneath the quad submitted before it";
    EXPECT_GT(img.Colour(70, 40).g, 0.95f) << "where it would be over the view";
    EXPECT_GT(img.Colour(38, 40).r, 0.95f);
    EXPECT_GT(img.Colour(90, 40).g, 0.95f);
    EXPECT_LT(img.Colour(110, 40).g, 0.05f) << "clipped";
    EXPECT_LT(img.Colour(70, 70).g, 0.05f);
    img = frame(0);
    EXPECT_GT(img.Colour(10, 40).g, 0.95f) << "moved, though nothing in 3D did";
    EXPECT_LT(img.Colour(90, 40).g, 0.05f);
  }
}

// A scaled 3D view lands where the full one does and is stretched over the frame; the 2D pass keeps
// full resolution (a one-pixel line stays one pixel), with and without multisampling, and at full
// scale in a window without depth (the view drawn into a target of its own and copied over).
TEST(GlRendererScaleTest, ScaledViewCoversTheFrameAndTheInterfaceStaysSharp) {
  struct Case {
    float scale;
    int msaa;
    bool window_depth = true;
  };
  std::optional<TextureData> full_scale;  // the first case's frame, drawn straight into the window
  for (const Case c :
       {Case{1.0f, 0}, Case{0.5f, 0}, Case{0.7f, 4}, Case{1.0f, 0, false}, Case{1.0f, 4, false}}) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", msaa " + std::to_string(c.msaa) +
                 (c.window_depth ? "" : ", a window without depth"));
    std::string error;
    auto window = test::OpenTestGlWindow(kW, kH, &error, c.window_depth);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    auto renderer = CreateGlRenderer({.msaa_samples = c.msaa, .render_scale = c.scale}, &error);
    if (!renderer) GTEST_SKIP() << "no GL renderer: " << error;
    EXPECT_FLOAT_EQ(GlRenderScale(*renderer), c.scale);
    PlainScene scene;
    auto& [camera, env, light] = scene;
    MaterialDesc red;
    red.base_colour = Vec4(1, 0, 0, 1);
    red.unlit = true;
    const MaterialHandle material = renderer->CreateMaterial(red);
    MeshData m;
    m.positions = {{0.5f, -1, 5}, {0.5f, 1, 5}, {2.5f, -1, 5}};
    m.indices = {0, 1, 2};
    const MeshHandle triangle = renderer->CreateMesh(m);
    // A half-transparent red copy on the left, over the sky.
    red.transparent = true;
    red.double_sided = true;
    red.base_colour.a = 0.5f;
    const MaterialHandle glass = renderer->CreateMaterial(red);
    const Mat4 left = glm::translate(Mat4(1.0f), Vec3(-3.0f, 0.0f, 0.0f));
    for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the targets
      renderer->BeginFrame(camera, light, env);
      renderer->DrawMesh(triangle, material, Mat4(1.0f));
      renderer->DrawMesh(triangle, glass, left);
      Quad2D line;
      line.rect = Rect{10, 10, 1, 60};
      line.colour = Vec4(0, 1, 0, 1);
      renderer->DrawQuad2D(line);
      renderer->EndFrame();
      window->Swap();
    }
    const TextureData img = renderer->ReadPixels();
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);
    const Vec3 p = WorldToScreen(camera, Vec3(1.17f, -0.33f, 5.0f));
    const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    EXPECT_GT(img.Colour(px, py).r, 0.9f) << "the triangle where the full-size view puts it";
    const Vec3 q = WorldToScreen(camera, Vec3(1.17f - 3.0f, -0.33f, 5.0f));
    const Vec4 blend = img.Colour(static_cast<int>(q.x), static_cast<int>(q.y));
    EXPECT_NEAR(blend.r, 0.5f, 0.05f) << "half red over the blue sky";
    EXPECT_NEAR(blend.b, 0.5f, 0.05f);
    EXPECT_GT(img.Colour(5, kH - 5).b, 0.9f) << "sky stretched to the frame's corner";
    EXPECT_GT(img.Colour(kW - 2, kH - 2).b, 0.9f);
    EXPECT_GT(img.Colour(10, 40).g, 0.99f) << "the 2D line at full resolution";
    EXPECT_LT(img.Colour(9, 40).g, 0.01f);
    EXPECT_LT(img.Colour(11, 40).g, 0.01f);
    if (c.scale == 1.0f && c.msaa == 0) {
      if (!full_scale) {
        full_scale = img;
      } else {
        EXPECT_EQ(img.pixels, full_scale->pixels) << "copied over, the same to the bit";
      }
    }
  }
}

TEST(GlRendererScaleTest, RunTimeChangesAreClampedAndBadValuesIgnored) {
  std::string error;
  auto window = test::OpenTestGlWindow(kW, kH, &error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  auto renderer = CreateGlRenderer({.render_scale = 0.0f}, &error);
  if (!renderer) GTEST_SKIP() << "no GL renderer: " << error;
  EXPECT_FLOAT_EQ(GlRenderScale(*renderer), GlRendererOptions::kMinRenderScale);
  SetGlRenderScale(*renderer, 0.6f);
  EXPECT_FLOAT_EQ(GlRenderScale(*renderer), 0.6f);
  SetGlRenderScale(*renderer, std::nanf(""));
  EXPECT_FLOAT_EQ(GlRenderScale(*renderer), 0.6f);
  SetGlRenderScale(*renderer, 3.0f);
  EXPECT_FLOAT_EQ(GlRenderScale(*renderer), 1.0f);
}

// Outlines come from the distance atlas: a dark rim of about the asked width around a white fill.
TEST_F(GlRendererTest, OutlinedTextHasARimAroundTheFill) {
  std::string error;
  const auto font = Font::LoadGameFont(FontWeight::kBold, &error);
  ASSERT_TRUE(font) << error;
  renderer_->BeginFrame(camera_, light_, env_);
  TextEffects fx;
  fx.outline_width = 3.0f;
  fx.outline_colour = Vec4(0, 0, 0, 1);
  renderer_->DrawText2D(*font, "I", Vec2(40, 40), 48.0f, Vec4(1, 1, 1, 1), fx);
  renderer_->EndFrame();
  const TextureData img = renderer_->ReadPixels();
  // Walk left along the stem's middle row: white fill, then the dark rim, then blue sky.
  const int y = 55;
  int fill_left = -1;
  for (int x = 70; x >= 30 && fill_left < 0; --x)
    if (img.Colour(x, y).r > 0.9f && img.Colour(x - 1, y).r <= 0.9f) fill_left = x;
  ASSERT_GT(fill_left, 35);
  int rim = 0;
  for (int x = fill_left - 1; x > fill_left - 8; --x) {
    const Vec4 c = img.Colour(x, y);
    if (c.r < 0.1f && c.b < 0.5f) ++rim;
  }
  EXPECT_GE(rim, 1);
  EXPECT_LE(rim, 4);
  EXPECT_GT(img.Colour(fill_left - 8, y).b, 0.9f) << "sky beyond the rim";
}

// The most any channel of one picture is from the other's, in 8-bit levels.
int MostLevelsApart(const TextureData& a, const TextureData& b) {
  if (a.pixels.size() != b.pixels.size()) return 256;
  int most = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    most = std::max(most, std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i])));
  return most;
}

// Text painted on the CPU is the text the 2D pass draws, to within the rounding of a rasteriser's
// 8-bit filter weights: magnified and minified, with and without a soft shadow (whose blur reads
// smaller mip levels), and cut off at the picture's edges.
TEST_F(GlRendererTest, TextPaintedOnTheCpuIsTheTextTheRendererDraws) {
  std::string error;
  const auto font = Font::LoadGameFont(FontWeight::kBold, &error);
  ASSERT_TRUE(font) << error;
  const struct {
    float size;
    float shadow_softness;  // 0: no shadow
    Vec2 origin;
  } cases[] = {{96.0f, 0.0f, {12.3f, 30.6f}},    {96.0f, 7.0f, {12.3f, 30.6f}},
               {40.0f, 3.0f, {12.3f, 30.6f}},    {15.0f, 2.0f, {12.3f, 30.6f}},
               {96.0f, 7.0f, {-40.5f, -20.25f}},  // off the left and bottom edges
               {96.0f, 0.0f, {110.7f, 60.0f}}};   // off the right and top edges
  for (const auto& c : cases) {
    TextEffects effects;
    if (c.shadow_softness > 0.0f) {
      effects.shadow_offset = Vec2(3.0f, -4.0f);
      effects.shadow_softness = c.shadow_softness;
    }
    const Vec4 colour(1.0f, 0.55f, 0.12f, 1.0f);
    const Vec4 backdrop(0.2f, 0.3f, 0.6f, 1.0f);
    renderer_->BeginFrame(camera_, light_, env_);
    Quad2D under;
    under.rect = Rect{0, 0, kW, kH};
    under.colour = backdrop;
    renderer_->DrawQuad2D(under);
    renderer_->DrawText2D(*font, "Ag", c.origin, c.size, colour, effects);
    renderer_->EndFrame();
    const TextureData drawn = renderer_->ReadPixels();

    TextureData painted(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) painted.SetColour(x, y, backdrop);
    const TextureData plain = painted;
    PaintText(painted, *font, "Ag", c.origin, c.size, colour, effects);
    int changed = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) changed += painted.Colour(x, y) != plain.Colour(x, y);
    EXPECT_GT(changed, static_cast<int>(c.size)) << c.size << " px at x " << c.origin.x;
    EXPECT_LE(MostLevelsApart(drawn, painted), 3)
        << c.size << " px, softness " << c.shadow_softness << ", at x " << c.origin.x;
  }
}

// Text drawn alike in two frames running is drawn from the label atlas as one quad, within two
// levels of the glyphs it stands for (its layers are rounded once more, in the atlas): moved by
// whole pixels, and clipped. A label moved by a fraction of a pixel, or recoloured, is drawn as
// glyphs (exactly as without the atlas) until it holds still, and labels that do not fit the atlas
// are drawn as glyphs. Each frame is drawn by the renderer under test and by one that never caches
// labels, over a checkered background so the blending shows.
TEST(GlRendererLabelTest, TextHeldStillIsDrawnFromTheLabelAtlasAsItsGlyphsWouldBe) {
  std::string error;
  auto window = test::OpenTestGlWindow(kW, kH, &error);
  if (!window) GTEST_SKIP() << "no GL context: " << error;
  auto cached = CreateGlRenderer({.render_scale = 1.0f}, &error);
  auto glyphs = CreateGlRenderer({.render_scale = 1.0f, .cache_labels = false}, &error);
  if (!cached || !glyphs) GTEST_SKIP() << "no GL renderer: " << error;
  const auto font = Font::LoadGameFont(FontWeight::kBold, &error);
  ASSERT_TRUE(font) << error;
  TextureData checker(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      checker.SetColour(x, y, (x + y) % 2 ? Vec4(0.9f, 0.2f, 0.4f, 1) : Vec4(0.1f, 0.7f, 0.3f, 1));
  const TextureHandle backgrounds[2] = {cached->CreateTexture(checker, false),
                                        glyphs->CreateTexture(checker, false)};
  TextEffects fx;
  fx.outline_width = 2.0f;
  fx.outline_colour = Vec4(0, 0, 0, 0.8f);
  fx.shadow_offset = Vec2(2, -3);
  fx.shadow_colour = Vec4(0, 0, 0.2f, 0.6f);
  struct Label {
    Vec2 origin;
    Vec4 colour;
  };
  PlainScene scene;
  // Draws the frame with both renderers: what the cached one drew, how far it is from the other,
  // and how many 2D quads it took.
  struct Drawn {
    int levels_apart;
    int quads;
  };
  const auto draw = [&](const std::vector<Label>& labels, const std::optional<Rect>& clip) {
    TextureData pictures[2];
    int quads = 0;
    for (int r = 0; r < 2; ++r) {
      Renderer& renderer = r == 0 ? *cached : *glyphs;
      renderer.BeginFrame(scene.camera, scene.light, scene.env);
      Quad2D background;
      background.rect = Rect{0, 0, kW, kH};
      background.texture = backgrounds[r];
      background.colour = Vec4(1, 1, 1, 0.9f);
      renderer.DrawQuad2D(background);
      renderer.SetClipRect2D(clip);
      for (const Label& label : labels)
        renderer.DrawText2D(*font, "Lane 42", label.origin, 30.0f, label.colour, fx);
      renderer.EndFrame();
      pictures[r] = renderer.ReadPixels();
      if (r == 0) quads = renderer.LastFrameStats().quads_2d;
    }
    return Drawn{MostLevelsApart(pictures[0], pictures[1]), quads};
  };
  const Vec4 gold(1, 0.85f, 0.2f, 1), cyan(0.3f, 1, 1, 0.8f);
  const Vec2 at(20.37f, 40.61f);
  struct Step {
    const char* what;
    Label label;
    std::optional<Rect> clip;
    bool from_atlas;
  };
  const Step steps[] = {
      {"first frame: glyphs", {at, gold}, std::nullopt, false},
      {"the same again: the atlas", {at, gold}, std::nullopt, true},
      {"moved by whole pixels", {at + Vec2(7, -3), gold}, std::nullopt, true},
      {"clipped", {at + Vec2(7, -3), gold}, Rect{0, 0, 60, kH}, true},
      {"moved by a fraction: glyphs", {at + Vec2(7.5f, -3), gold}, std::nullopt, false},
      {"held there: the atlas", {at + Vec2(7.5f, -3), gold}, std::nullopt, true},
      {"a new colour: glyphs", {at + Vec2(7.5f, -3), cyan}, std::nullopt, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const Drawn drawn = draw({step.label}, step.clip);
    if (step.from_atlas) {
      EXPECT_EQ(drawn.quads, 2) << "the background and the label";
      EXPECT_LE(drawn.levels_apart, 2);
    } else {
      EXPECT_GT(drawn.quads, 10) << "a glyph quad for each letter and effect";
      EXPECT_EQ(drawn.levels_apart, 0);
    }
  }
  // Far more labels than the atlas holds (each at its own fraction of a pixel): those that found
  // no place are drawn as glyphs, every frame.
  std::vector<Label> crowd;
  for (int i = 0; i < 400; ++i)
    crowd.push_back({Vec2(static_cast<float>(i % 40) * 3.0f, static_cast<float>(i % 30) * 3.0f) +
                         Vec2(static_cast<float>(i) / 400.0f, 0.5f),
                     gold});
  int all_glyphs = 0;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("crowded frame " + std::to_string(frame));
    const Drawn drawn = draw(crowd, std::nullopt);
    EXPECT_LE(drawn.levels_apart, 2);
    if (frame == 0) all_glyphs = drawn.quads;
    if (frame > 0) {
      EXPECT_LT(drawn.quads, all_glyphs) << "some as labels";
      EXPECT_GT(drawn.quads, 1 + 400 + 100) << "some as glyphs";
    }
  }
}

// A mesh with a simpler stand-in is drawn as the stand-in where it stands smaller than asked, as
// itself nearer, and as itself again once the stand-in is taken back. Both renderers check the
// stand-in's handles and size alike.
TEST_F(GlRendererTest, AMeshStandingSmallIsDrawnAsItsSimplerStandIn) {
  // Squares facing the camera: the detailed one two units wide in a grid of n x n cells, its
  // stand-in one unit wide in one cell, so the two differ on screen and in triangles.
  const auto square = [](Renderer& r, float half, int n) {
    MeshData m;
    for (int y = 0; y <= n; ++y)
      for (int x = 0; x <= n; ++x)
        m.positions.emplace_back(-half + 2 * half * static_cast<float>(x) / static_cast<float>(n),
                                 -half + 2 * half * static_cast<float>(y) / static_cast<float>(n),
                                 0.0f);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const auto at = [&](int dx, int dy) {
          return static_cast<uint32_t>((y + dy) * (n + 1) + x + dx);
        };
        m.indices.insert(m.indices.end(),
                         {at(0, 0), at(0, 1), at(1, 1), at(0, 0), at(1, 1), at(1, 0)});
      }
    return r.CreateMesh(m);
  };
  const MeshHandle detailed = square(*renderer_, 1.0f, 2), simpler = square(*renderer_, 0.5f, 1);
  ASSERT_TRUE(detailed && simpler);
  // The detailed square's bounds' sphere is 2 sqrt(2) across: at distance d it stands 294 / d
  // pixels tall in this 120-pixel frame (60 degrees of view), and the square itself 208 / d.
  struct Step {
    const char* what;
    MeshHandle stand_in;
    float distance;
    bool drawn_as_stand_in;
  };
  const Step steps[] = {
      {"near, 59 pixels tall: itself", simpler, 5.0f, false},
      {"far, 29 pixels tall: the stand-in", simpler, 10.0f, true},
      {"the stand-in taken back", MeshHandle{}, 10.0f, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(renderer_->SetSimplerMesh(detailed, step.stand_in, 40.0f));
    renderer_->BeginFrame(camera_, light_, env_);
    renderer_->DrawMesh(detailed, red_, glm::translate(Mat4(1.0f), Vec3(0, 0, step.distance)));
    renderer_->EndFrame();
    EXPECT_EQ(renderer_->LastFrameStats().triangles, step.drawn_as_stand_in ? 2 : 8);
    const TextureData img = renderer_->ReadPixels();
    // Three quarters of the way out from the centre to the detailed square's edge.
    const int out = static_cast<int>(0.75f * 104.0f / step.distance);
    EXPECT_GT(img.Colour(kW / 2, kH / 2).r, 0.9f);
    EXPECT_EQ(img.Colour(kW / 2, kH / 2 + out).r > 0.9f, !step.drawn_as_stand_in);
  }

  NullRenderer null;
  for (Renderer* r : {static_cast<Renderer*>(renderer_.get()), static_cast<Renderer*>(&null)}) {
    SCOPED_TRACE(r->Name());
    const MeshHandle mesh = square(*r, 1.0f, 1), other = square(*r, 1.0f, 1);
    const MeshHandle gone = square(*r, 1.0f, 1);
    r->DestroyMesh(gone);
    EXPECT_TRUE(r->SetSimplerMesh(mesh, other, 10.0f));
    EXPECT_TRUE(r->SetSimplerMesh(mesh, {}, 10.0f)) << "taken back";
    EXPECT_FALSE(r->SetSimplerMesh(mesh, mesh, 10.0f)) << "itself";
    EXPECT_FALSE(r->SetSimplerMesh(mesh, gone, 10.0f)) << "a stale stand-in";
    EXPECT_FALSE(r->SetSimplerMesh(gone, other, 10.0f)) << "a stale mesh";
    EXPECT_FALSE(r->SetSimplerMesh({}, other, 10.0f)) << "no mesh";
    EXPECT_FALSE(r->SetSimplerMesh(mesh, other, std::nanf(""))) << "not a number";
  }
}

}  // namespace
}  // namespace lb::render
