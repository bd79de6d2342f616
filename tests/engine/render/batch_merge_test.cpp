// Regrouping 2D quads into fewer draw calls: whatever is merged, every pair of overlapping quads
// keeps its submission order, so the picture cannot change.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.h"
#include "engine/render/batch_merge.h"

namespace lb::render {
namespace {

Quad2D QuadAt(float x, float y, float w, float h, uint32_t texture, float tag) {
  Quad2D q;
  q.rect = Rect{x, y, w, h};
  q.texture = TextureHandle{texture, 0};
  q.uv = UvRect{tag, 0.0f, tag, 1.0f};  // the tag rides in u, to follow each quad through
  return q;
}

// The tags of `merged`, in draw order, and each quad's draw state.
std::vector<int> DrawnTags(const MergedBatch2D& merged) {
  std::vector<int> tags;
  for (size_t q = 0; q < merged.vertices.size() / 4; ++q)
    tags.push_back(static_cast<int>(merged.vertices[q * 4].u));
  return tags;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Top() && b.y < a.Top();
}

TEST(BatchMergerTest, AlternatingWidgetsBecomeOneRunPerTexture) {
  QuadBatch batch;
  for (int i = 0; i < 50; ++i) {
    const float x = static_cast<float>(i % 10) * 70.0f, y = static_cast<float>(i / 10) * 30.0f;
    batch.AddQuad(QuadAt(x, y, 66.0f, 26.0f, 1, static_cast<float>(2 * i)));  // panel
    batch.AddQuad(
        QuadAt(x + 4.0f, y + 6.0f, 40.0f, 14.0f, 2, static_cast<float>(2 * i + 1)));  // label
  }
  ASSERT_EQ(batch.Runs().size(), 100u);
  BatchMerger merger;
  MergedBatch2D merged;
  merger.Merge(batch, merged);
  ASSERT_EQ(merged.runs.size(), 2u);
  EXPECT_EQ(merged.runs[0].texture, (TextureHandle{1, 0}));
  EXPECT_EQ(merged.runs[0].quad_count, 50u);
  EXPECT_EQ(merged.runs[1].first_quad, 50u);
  const std::vector<int> tags = DrawnTags(merged);
  EXPECT_EQ(tags[0], 0);
  EXPECT_EQ(tags[1], 2) << "panels keep their own order";
  EXPECT_EQ(tags[50], 1);
}

TEST(BatchMergerTest, OverlapsKeepTheirOrderAndOnlyFreeQuadsJoinEarlierRuns) {
  QuadBatch batch;
  batch.AddQuad(QuadAt(0, 0, 10, 10, 1, 0));   // A
  batch.AddQuad(QuadAt(5, 5, 10, 10, 2, 1));   // B over A
  batch.AddQuad(QuadAt(8, 8, 10, 10, 1, 2));   // C over B: must stay after it
  batch.AddQuad(QuadAt(50, 0, 10, 10, 1, 3));  // D: overlaps nothing, joins A
  batch.AddQuad(QuadAt(10, 0, 10, 5, 2, 4));   // E: only touches A's edge, joins B
  batch.SetClip(Rect{0, 0, 100, 100});
  batch.AddQuad(QuadAt(60, 60, 10, 10, 1, 5));  // F: another clip is another state
  BatchMerger merger;
  MergedBatch2D merged;
  merger.Merge(batch, merged);
  // E overlaps nothing, so it waits at the end of the bottom layer and joins B above it.
  EXPECT_EQ(DrawnTags(merged), (std::vector<int>{0, 3, 5, 4, 1, 2}));
  ASSERT_EQ(merged.runs.size(), 4u);
  EXPECT_EQ(merged.runs[0].quad_count, 2u);
  EXPECT_TRUE(merged.runs[1].clip.has_value());
  EXPECT_EQ(merged.runs[2].texture, (TextureHandle{2, 0}));
  EXPECT_EQ(merged.runs[2].quad_count, 2u);
}

TEST(BatchMergerTest, RandomScenesNeverReorderOverlappingQuads) {
  Random random(7);
  BatchMerger merger;
  MergedBatch2D merged;
  for (int scene = 0; scene < 40; ++scene) {
    QuadBatch batch;
    std::vector<Rect> rects;
    std::vector<uint32_t> textures;
    const int count = random.Range(1, 200);
    for (int i = 0; i < count; ++i) {
      const float size = random.Range(0, 10) == 0 ? 300.0f : 30.0f;  // now and then a big one
      Quad2D q = QuadAt(random.Range(0.0f, 400.0f), random.Range(0.0f, 400.0f),
                        random.Range(1.0f, size), random.Range(1.0f, size),
                        static_cast<uint32_t>(random.Range(1, 4)), static_cast<float>(i));
      rects.push_back(q.rect);
      textures.push_back(q.texture.index);
      batch.AddQuad(q);
    }
    merger.Merge(batch, merged);
    const std::vector<int> tags = DrawnTags(merged);
    ASSERT_EQ(tags.size(), static_cast<size_t>(count));
    std::map<int, size_t> position;
    for (size_t i = 0; i < tags.size(); ++i) position[tags[i]] = i;
    ASSERT_EQ(position.size(), tags.size()) << "every quad drawn once";
    for (int a = 0; a < count; ++a) {
      for (int b = a + 1; b < count; ++b) {
        if (Overlaps(rects[a], rects[b])) {
          ASSERT_LT(position[a], position[b]) << "scene " << scene << ": " << a << " under " << b;
        }
      }
    }
    // Runs cover the quads exactly, each with the texture of every quad in it.
    uint32_t next = 0;
    for (const Batch2DRun& run : merged.runs) {
      ASSERT_EQ(run.first_quad, next);
      for (uint32_t q = run.first_quad; q < run.first_quad + run.quad_count; ++q) {
        ASSERT_EQ(textures[static_cast<size_t>(tags[q])], run.texture.index);
      }
      next += run.quad_count;
    }
    EXPECT_EQ(next, static_cast<uint32_t>(count));
    EXPECT_LE(merged.runs.size(), batch.Runs().size());
  }
}

TEST(BatchMergerTest, HeavilyOverlappingScreensFallBackToSubmissionOrder) {
  QuadBatch batch;
  for (int i = 0; i < 600; ++i)  // full-screen quads, two textures in turn
    batch.AddQuad(QuadAt(0, 0, 720, 1280, 1 + static_cast<uint32_t>(i % 2), static_cast<float>(i)));
  BatchMerger merger;
  MergedBatch2D merged;
  merger.Merge(batch, merged);
  EXPECT_EQ(merged.runs.size(), 600u);
  const std::vector<int> tags = DrawnTags(merged);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(tags[static_cast<size_t>(i)], i);
}

}  // namespace
}  // namespace lb::render
