// Renders the showcase scene through the GL renderer and checks what a player would see: the lane's
// wood where the lane is, the ball where the ball is, readable text where the label is.
#include <gtest/gtest.h>

#include "content/art/showcase_scene.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/png_file.h"
#include "tests/support/picture_test.h"

namespace lb::art {
namespace {

using render::TextureData;

Vec3 Sample(const TextureData& image, Vec2 p) {
  const int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1);
  const int y = std::clamp(static_cast<int>(p.y), 0, image.height - 1);
  return Vec3(image.Colour(x, y));
}

// The mean colour of a small square around `p`.
Vec3 MeanAround(const TextureData& image, Vec2 p, int radius = 3) {
  Vec3 sum(0.0f);
  int n = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx, ++n) sum += Sample(image, p + Vec2(dx, dy));
  return sum / static_cast<float>(n);
}

class ShowcaseScreenshot : public test::PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    if (NotReady()) return;
    scene_ = std::make_unique<ShowcaseScene>(*renderer_, *regular_, *bold_);
  }

  std::unique_ptr<ShowcaseScene> scene_;
};

TEST_F(ShowcaseScreenshot, LaneBallPinsAndTextAreWhereTheyShouldBe) {
  scene_->Render(kWidth, kHeight);
  const TextureData image = renderer_->ReadPixels();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  std::string error;
  EXPECT_TRUE(render::WritePng(image, OutputPath("showcase.png"), &error)) << error;

  const ShowcaseProbes probes = scene_->Probes(kWidth, kHeight);
  // Maple: warm, red above green above blue, and bright.
  const Vec3 lane = MeanAround(image, probes.lane_open);
  EXPECT_GT(lane.r, 0.55f) << "lane " << lane.r << "," << lane.g << "," << lane.b;
  EXPECT_GT(lane.r, lane.g + 0.05f);
  EXPECT_GT(lane.g, lane.b + 0.08f);
  // The ball's cover is the "Ocean" colourway: clearly blue, nothing like the wood around it.
  const Vec3 ball = MeanAround(image, probes.ball_centre, 2);
  EXPECT_GT(ball.b, ball.r + 0.1f) << "ball " << ball.r << "," << ball.g << "," << ball.b;
  // Gutters are dark; the sky is night blue.
  EXPECT_LT(glm::length(MeanAround(image, probes.gutter)), 0.35f);
  const Vec3 sky = MeanAround(image, probes.sky);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_LT(sky.r, 0.3f);
}

TEST_F(ShowcaseScreenshot, LabelIsDrawnAndFramesRepeatExactly) {
  // The first frame draws the label glyph by glyph and the second takes it from the renderer's
  // label atlas (a level apart at the glyphs' edges); from then on every frame is the same.
  scene_->Render(kWidth, kHeight);
  scene_->Render(kWidth, kHeight);
  const TextureData with_text = renderer_->ReadPixels();
  const ShowcaseProbes probes = scene_->Probes(kWidth, kHeight);
  scene_->Render(kWidth, kHeight);
  const TextureData again = renderer_->ReadPixels();
  EXPECT_EQ(with_text.pixels, again.pixels) << "the same frame must give the same pixels";

  // The label's glyphs are white on a night-blue panel: a good share of the box is near white.
  int bright = 0, total = 0;
  for (int y = static_cast<int>(probes.label.y); y < static_cast<int>(probes.label.Top()); ++y)
    for (int x = static_cast<int>(probes.label.x); x < static_cast<int>(probes.label.Right());
         ++x, ++total)
      if (glm::length(Sample(with_text, Vec2(x, y))) > 1.4f) ++bright;
  ASSERT_GT(total, 100);
  const float share = static_cast<float>(bright) / static_cast<float>(total);
  EXPECT_GT(share, 0.08f);
  EXPECT_LT(share, 0.7f);
}

}  // namespace
}  // namespace lb::art
