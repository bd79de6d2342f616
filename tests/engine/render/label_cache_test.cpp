// The label cache's bookkeeping: which labels take places, where, and when they are given up.
#include <gtest/gtest.h>

#include "engine/render/label_cache.h"

namespace lb::render {
namespace {

LabelKey Key(std::string text, float fraction_x = 0.25f) {
  LabelKey key;
  key.font = 1;
  key.text = std::move(text);
  key.size = 24.0f;
  key.fraction = Vec2(fraction_x, 0.5f);
  return key;
}

bool Overlap(const LabelCache::Place& a, const LabelCache::Place& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Each frame draws some labels; the table says, for each, whether it repeats the frame before and
// whether it is in the atlas (given a place in the frame before, when it repeated there).
TEST(LabelCacheTest, OnlyALabelDrawnAlikeInTwoFramesRunningTakesAPlace) {
  struct Step {
    const char* what;
    std::vector<LabelKey> drawn;
    std::vector<bool> repeated, placed;
  };
  const std::vector<Step> steps = {
      {"first frame", {Key("Score"), Key("Lane")}, {false, false}, {false, false}},
      {"the same again", {Key("Score"), Key("Lane")}, {true, true}, {false, false}},
      {"placed last frame", {Key("Score"), Key("Lane")}, {true, true}, {true, true}},
      {"a fraction moved", {Key("Score", 0.5f)}, {false}, {false}},
      {"a frame without it", {}, {}, {}},
      {"kept while placed", {Key("Score"), Key("Score", 0.5f)}, {false, false}, {true, false}},
  };
  LabelCache cache({256, 256});
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    cache.BeginFrame();
    for (size_t i = 0; i < step.drawn.size(); ++i) {
      const LabelCache::Found found = cache.Look(step.drawn[i]);
      EXPECT_EQ(found.repeated, step.repeated[i]) << step.drawn[i].text;
      EXPECT_EQ(found.place != nullptr, step.placed[i]) << step.drawn[i].text;
      if (found.repeated && found.place == nullptr) {
        EXPECT_NE(cache.Give(step.drawn[i], 40, 12, -2, -3), nullptr);
      }
    }
  }
  // "Score" at 0.5 never took a place: it is forgotten once a frame has gone by without it. The
  // placed labels stay until the atlas is emptied.
  cache.BeginFrame();
  EXPECT_EQ(cache.Known(), 3u);
  cache.BeginFrame();
  EXPECT_EQ(cache.Known(), 2u);
  EXPECT_EQ(cache.Placed(), 2u);
}

TEST(LabelCacheTest, PlacesNeverOverlapAndWhatDoesNotFitIsRefused) {
  LabelCache cache({128, 64});
  cache.BeginFrame();
  std::vector<LabelCache::Place> places;
  // Widths and heights that fill shelves unevenly; the last ones no longer fit.
  const int sizes[][2] = {{50, 10}, {70, 10}, {30, 14}, {100, 20}, {20, 9}, {60, 12}, {90, 30}};
  int refused = 0;
  for (size_t i = 0; i < std::size(sizes); ++i) {
    const LabelKey key = Key("label " + std::to_string(i));
    cache.Look(key);
    const LabelCache::Place* place = cache.Give(key, sizes[i][0], sizes[i][1], 0, 0);
    if (place == nullptr) {
      ++refused;
      continue;
    }
    EXPECT_EQ(place->width, sizes[i][0]);
    EXPECT_LE(place->x + place->width, 128);
    EXPECT_LE(place->y + place->height, 64);
    for (const LabelCache::Place& other : places) EXPECT_FALSE(Overlap(*place, other));
    places.push_back(*place);
  }
  EXPECT_GE(places.size(), 5u);
  EXPECT_GE(refused, 1);
  const LabelKey huge = Key("huge");
  cache.Look(huge);
  EXPECT_EQ(cache.Give(huge, 129, 4, 0, 0), nullptr) << "wider than the atlas";
  EXPECT_EQ(cache.Give(Key("never looked up"), 4, 4, 0, 0), nullptr);
}

// A full atlas is emptied at a frame's start, no sooner than kRefillFrames after the last time;
// the labels of the frame before then take places again at once.
TEST(LabelCacheTest, AFullAtlasIsEmptiedAtMostOnceInAWhileKeepingTheLastFramesLabels) {
  LabelCache cache({64, 32});
  const LabelKey kept = Key("kept"), old = Key("old"), big = Key("big");
  const auto frame_drawing = [&](const LabelKey& key) {
    cache.BeginFrame();
    return cache.Look(key);
  };
  frame_drawing(old);
  ASSERT_NE(cache.Give(old, 60, 20, 0, 0), nullptr);
  frame_drawing(kept);
  ASSERT_EQ(cache.Give(kept, 60, 20, 0, 0), nullptr) << "the atlas is full";
  for (int frame = 3; frame < LabelCache::kRefillFrames; ++frame) {
    const LabelCache::Found found = frame_drawing(kept);
    ASSERT_EQ(found.place, nullptr) << "not emptied yet, frame " << frame;
    ASSERT_EQ(cache.Give(kept, 60, 20, 0, 0), nullptr);
  }
  const LabelCache::Found found = frame_drawing(kept);  // emptied at this frame's start
  EXPECT_TRUE(found.repeated);
  EXPECT_EQ(found.place, nullptr);
  EXPECT_NE(cache.Give(kept, 60, 20, 0, 0), nullptr);
  EXPECT_EQ(cache.Placed(), 1u);
  EXPECT_EQ(cache.Known(), 1u) << "the old label was given up with its place";
  cache.Look(big);
  EXPECT_EQ(cache.Give(big, 10, 20, 0, 0), nullptr) << "full again, for a while";
}

}  // namespace
}  // namespace lb::render
