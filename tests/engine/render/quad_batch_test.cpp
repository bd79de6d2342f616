// The 2D batch: order, runs by texture and clip, rotation about the pivot, text effects.
#include <gtest/gtest.h>

#include "engine/render/nine_slice.h"
#include "engine/render/quad_batch.h"

namespace lb::render {
namespace {

TextureHandle Tex(uint32_t i) {
  return TextureHandle{i, 0};
}

Quad2D QuadAt(float x, float y, TextureHandle t = {}) {
  Quad2D q;
  q.rect = Rect{x, y, 10.0f, 20.0f};
  q.texture = t;
  return q;
}

TEST(QuadBatchTest, RunsSplitOnlyWhenTextureOrClipChanges) {
  QuadBatch batch;
  batch.AddQuad(QuadAt(0, 0, Tex(1)));
  batch.AddQuad(QuadAt(1, 0, Tex(1)));
  batch.AddQuad(QuadAt(2, 0, Tex(2)));
  batch.AddQuad(QuadAt(3, 0, Tex(1)));  // back to 1: a new run, order is kept
  batch.SetClip(Rect{0, 0, 50, 50});
  batch.AddQuad(QuadAt(4, 0, Tex(1)));
  Quad2D invisible = QuadAt(5, 0, Tex(1));
  invisible.colour.a = 0.0f;
  batch.AddQuad(invisible);
  ASSERT_EQ(batch.QuadCount(), 5u);
  const auto& runs = batch.Runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].quad_count, 2u);
  EXPECT_EQ(runs[1].texture, Tex(2));
  EXPECT_EQ(runs[2].first_quad, 3u);
  EXPECT_FALSE(runs[2].clip.has_value());
  ASSERT_TRUE(runs[3].clip.has_value());
  EXPECT_EQ(runs[3].first_quad, 4u);
  // Submission order is vertex order: the fourth quad starts at x = 3.
  EXPECT_FLOAT_EQ(batch.Vertices()[12].x, 3.0f);
}

TEST(QuadBatchTest, CornersUvsAndRotationAboutThePivot) {
  QuadBatch batch;
  Quad2D q = QuadAt(100, 200);
  q.uv = UvRect{0.25f, 0.5f, 0.75f, 1.0f};
  batch.AddQuad(q);
  const auto& v = batch.Vertices();
  EXPECT_EQ(v[0].x, 100.0f);
  EXPECT_EQ(v[0].y, 200.0f);
  EXPECT_EQ(v[2].x, 110.0f);
  EXPECT_EQ(v[2].y, 220.0f);
  EXPECT_EQ(v[0].u, 0.25f);
  EXPECT_EQ(v[2].v, 1.0f);

  batch.Clear();
  q.rotation_degrees = 90.0f;
  q.pivot = Vec2(0.0f, 0.0f);  // the bottom-left corner stays put
  batch.AddQuad(q);
  // Counter-clockwise: the bottom-right corner swings up above the pivot.
  EXPECT_NEAR(batch.Vertices()[0].x, 100.0f, 1e-4f);
  EXPECT_NEAR(batch.Vertices()[1].x, 100.0f, 1e-4f);
  EXPECT_NEAR(batch.Vertices()[1].y, 210.0f, 1e-4f);
}

// Quads wholly outside the frame or the clip draw nothing and are left out; any that reach in,
// however little (a turned one by its end), are kept.
TEST(QuadBatchTest, QuadsWhollyOutsideTheFrameOrTheClipAreLeftOut) {
  const Rect frame{0, 0, 100, 80};
  Quad2D turned = QuadAt(-14, 30);  // 10 x 20, off the left side until turned about its centre
  turned.rotation_degrees = 90.0f;  // now 20 wide: its right edge at x = 1
  const struct {
    const char* what;
    Quad2D quad;
    std::optional<Rect> clip;
    bool kept;
  } cases[] = {
      {"inside", QuadAt(40, 30), {}, true},
      {"reaching in at the left", QuadAt(-9, 30), {}, true},
      {"off the left, touching", QuadAt(-10, 30), {}, false},
      {"off the right", QuadAt(100, 30), {}, false},
      {"off the bottom", QuadAt(40, -25), {}, false},
      {"off the top", QuadAt(40, 80), {}, false},
      {"turned to reach in", turned, {}, true},
      {"in the frame, outside the clip", QuadAt(40, 30), Rect{60, 0, 40, 80}, false},
      {"in the frame and the clip", QuadAt(40, 30), Rect{45, 0, 40, 80}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QuadBatch batch;
    batch.SetVisibleArea(frame);
    batch.SetClip(c.clip);
    batch.AddQuad(c.quad);
    EXPECT_EQ(batch.QuadCount(), c.kept ? 1u : 0u);
    EXPECT_EQ(batch.Runs().size(), c.kept ? 1u : 0u) << "no empty run is left";
  }
  QuadBatch anywhere;  // no area: only the clip counts
  anywhere.AddQuad(QuadAt(-500, -500));
  EXPECT_EQ(anywhere.QuadCount(), 1u);
}

TEST(QuadBatchTest, TextEffectsDrawShadowThenOutlineThenFill) {
  std::string error;
  const auto font = Font::LoadGameFont(FontWeight::kRegular, &error);
  ASSERT_TRUE(font) << error;
  QuadBatch batch;
  TextEffects fx;
  fx.outline_width = 3.0f;
  fx.shadow_offset = Vec2(2.0f, -2.0f);
  batch.AddText(*font, Tex(9), Tex(10), "AB", Vec2(10, 10), 32.0f, Vec4(1.0f), fx);
  ASSERT_EQ(batch.QuadCount(), 6u);
  // Shadow and outline need the widening shader; the fill is a plain run of its own.
  ASSERT_EQ(batch.Runs().size(), 2u);
  EXPECT_EQ(batch.Runs()[0].shader, Shader2D::kWidened);
  EXPECT_EQ(batch.Runs()[0].quad_count, 4u);
  EXPECT_EQ(batch.Runs()[1].shader, Shader2D::kPlain);
  const auto& v = batch.Vertices();
  EXPECT_GT(v[0].blur, 0.0f) << "shadow first, blurred";
  EXPECT_FLOAT_EQ(v[0].x - v[8].x, 2.0f) << "shadow offset";
  EXPECT_GT(v[8].dilate, 0.0f) << "outline second";
  EXPECT_EQ(v[16].dilate, 0.0f) << "fill last";
  EXPECT_EQ(v[16].r, 255);

  // A shadow without an outline only blurs: one tap, not the rings.
  batch.Clear();
  batch.AddText(*font, Tex(9), Tex(10), "AB", Vec2(10, 10), 32.0f, Vec4(1.0f),
                {.shadow_offset = Vec2(0.0f, -2.0f), .shadow_softness = 1.5f});
  ASSERT_EQ(batch.Runs().size(), 2u);
  EXPECT_EQ(batch.Runs()[0].shader, Shader2D::kBlurred);

  batch.Clear();
  batch.AddText(*font, Tex(9), Tex(10), "   ", Vec2(0), 32.0f, Vec4(1.0f), {});
  batch.AddText(*font, Tex(9), Tex(10), "A", Vec2(0), 0.0f, Vec4(1.0f), {});
  EXPECT_EQ(batch.QuadCount(), 0u);
}

TEST(NineSliceTest, CornersKeepTheirSizeAndShrinkWhenTooSmall) {
  const NineSliceBorders b{10, 20, 30, 40};
  auto quads = NineSlice(Rect{0, 0, 200, 100}, Tex(3), Vec2(128, 128), b, 1.0f, Vec4(1));
  EXPECT_EQ(quads[0].rect, (Rect{0, 0, 10, 30}));
  EXPECT_EQ(quads[8].rect, (Rect{180, 60, 20, 40}));
  EXPECT_FLOAT_EQ(quads[4].rect.width, 170.0f);
  EXPECT_FLOAT_EQ(quads[4].uv.u0, 10.0f / 128.0f);
  EXPECT_FLOAT_EQ(quads[8].uv.v1, 1.0f);
  // Narrower than both borders: they shrink in proportion and the middle column is empty.
  quads = NineSlice(Rect{0, 0, 15, 100}, Tex(3), Vec2(128, 128), b, 1.0f, Vec4(1));
  EXPECT_FLOAT_EQ(quads[0].rect.width, 5.0f);
  EXPECT_FLOAT_EQ(quads[1].rect.width, 0.0f);
  EXPECT_FLOAT_EQ(quads[2].rect.Right(), 15.0f);
}

TEST(NineSliceTest, APlainCentreIsAnUntexturedRampTintedLikeTheRest) {
  NineSliceBorders b{16, 16, 32, 32};
  b.plain_centre = NineSliceCentre{Vec4(0.5f, 0.5f, 0.5f, 1.0f), Vec4(1.0f)};
  const Vec4 tint(1.0f, 0.5f, 0.0f, 0.5f);
  const auto quads = NineSlice(Rect{0, 0, 300, 200}, Tex(3), Vec2(128, 128), b, 1.0f, tint);
  for (size_t i = 0; i < quads.size(); ++i) {
    EXPECT_EQ(quads[i].texture == Tex(3), i != 4) << i;
    EXPECT_GT(quads[i].rect.width, 0.0f) << i;
  }
  // The centre spans v from 32/128 to 96/128 of the texture: greys 0.625 and 0.875 of the ramp.
  EXPECT_EQ(quads[4].colour, tint * Vec4(0.625f, 0.625f, 0.625f, 1.0f));
  EXPECT_EQ(quads[4].top_colour, tint * Vec4(0.875f, 0.875f, 0.875f, 1.0f));
  EXPECT_FALSE(quads[1].top_colour) << "the borders keep one colour";

  // In the batch the ramp is the quad's bottom and top vertices (BL, BR, TR, TL).
  QuadBatch batch;
  batch.AddQuad(quads[4]);
  const std::vector<Vertex2D>& v = batch.Vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].r, 159);  // 0.625
  EXPECT_EQ(v[1].g, 80);   // 0.5 * 0.625
  EXPECT_EQ(v[2].g, 112);  // 0.5 * 0.875
  EXPECT_EQ(v[3].a, 128);
  EXPECT_TRUE(batch.Runs()[0].texture.IsNone());
}

}  // namespace
}  // namespace lb::render
