// Font loading, metrics and layout: everything the interface needs without a GL context.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/disk_cache.h"
#include "engine/render/font.h"
#include "engine/render/game_font_loading.h"
#include "engine/render/glyph_distance.h"
#include "engine/render/mip_chain.h"

namespace lb::render {
namespace {

// Loads the game font once in each of two weights and shares the pair between the measuring,
// layout and atlas tests, which mostly compare a font's answers with each other rather than with
// stored numbers. Tests about loading itself, such as taking a font twice, planting entries in the
// disk cache or reading junk bytes, stand outside the fixture and make their own fonts. The cache
// test works through DiskCache's static calls, so it opens the cache before its first load and
// closes it at the end.
class FontTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. release() gives up the unique_ptrs' ownership, so
  // from here on the raw static pointers own the fonts and TearDownTestSuite has to delete them.
  static void SetUpTestSuite() {
    std::string error;
    regular_ = Font::LoadGameFont(FontWeight::kRegular, &error).release();
    bold_ = Font::LoadGameFont(FontWeight::kBold, &error).release();
    ASSERT_TRUE(regular_ && bold_) << error;
  }
  // Deleting null does nothing, so this also holds when only one of the weights was loaded.
  static void TearDownTestSuite() {
    delete regular_;
    delete bold_;
  }
  static Font* regular_;
  static Font* bold_;
};
Font* FontTest::regular_ = nullptr;
Font* FontTest::bold_ = nullptr;

TEST(GameFontLoadingTest, LoadsBothWeightsReadyToDrawAndEachIsTakenOnce) {
  GameFontLoading loading;
  const std::unique_ptr<Font> regular = loading.Require(FontWeight::kRegular);
  std::string error;
  const std::unique_ptr<Font> bold = loading.Take(FontWeight::kBold, &error);
  ASSERT_TRUE(regular && bold) << error;
  // Bold being the wider shows that each call gave the weight it was asked for.
  EXPECT_GT(bold->Measure("Strike!", 32.0f).width, regular->Measure("Strike!", 32.0f).width);
  for (const Font* font : {regular.get(), bold.get()}) {
    EXPECT_TRUE(IsMipChainOf(font->Atlas(), font->AtlasLevelsBelow()));
    EXPECT_TRUE(IsMipChainOf(font->DistanceAtlas(), font->DistanceAtlasLevelsBelow()));
  }
  // Bold was handed out above, so asking again must give null with the reason in error, not a
  // second font.
  EXPECT_EQ(loading.Take(FontWeight::kBold, &error), nullptr);
  EXPECT_NE(error.find("already taken"), std::string::npos) << error;
}

TEST_F(FontTest, MeasureScalesWithSizeAndBoldIsWider) {
  const TextSize a = regular_->Measure("Strike!", 32.0f);
  const TextSize b = regular_->Measure("Strike!", 64.0f);
  // Rules out a measure of zero, which would pass the doubling check below, as 0 times 2 is still
  // 0.
  EXPECT_GT(a.width, 32.0f);
  EXPECT_NEAR(b.width, a.width * 2.0f, 0.01f);
  EXPECT_NEAR(b.height, a.height * 2.0f, 0.01f);
  EXPECT_GT(bold_->Measure("Strike!", 32.0f).width, a.width);
  const LineMetrics m = regular_->Metrics(40.0f);
  EXPECT_GT(m.ascent, 0.0f);
  EXPECT_LT(m.descent, 0.0f);
  // Descent is negative, so subtracting it adds the depth below the baseline: ascent 30, descent
  // -10 and gap 2 would give 42. A single line's height, checked next, leaves the gap out.
  EXPECT_NEAR(m.line_height, m.ascent - m.descent + m.line_gap, 1e-4f);
  EXPECT_NEAR(a.height, regular_->Metrics(32.0f).ascent - regular_->Metrics(32.0f).descent, 1e-4f);
}

TEST_F(FontTest, MultilineMeasureUsesTheWidestLineAndOneLineHeightPerBreak) {
  const float size = 30.0f;
  const TextSize two = regular_->Measure("Hi\nWider line", size);
  EXPECT_EQ(two.lines, 2);
  EXPECT_FLOAT_EQ(two.width, regular_->MeasureLineWidth("Wider line", size));
  EXPECT_NEAR(two.height,
              regular_->Measure("Hi", size).height + regular_->Metrics(size).line_height, 1e-3f);
  // Empty text counts as no lines at all, not as one empty line.
  EXPECT_EQ(regular_->Measure("", size).lines, 0);
  EXPECT_EQ(regular_->Measure("", size).width, 0.0f);
}

TEST_F(FontTest, KerningTightensPairsThatNeedIt) {
  // Measured alone, a letter has no neighbour to be kerned against, so the sum of the two single
  // widths is the unkerned width of the pair.
  const float av = regular_->MeasureLineWidth("AV", 100.0f);
  const float apart =
      regular_->MeasureLineWidth("A", 100.0f) + regular_->MeasureLineWidth("V", 100.0f);
  EXPECT_LT(av, apart);
}

TEST_F(FontTest, Latin1AndSymbolsHaveGlyphsAndUnknownsFallBack) {
  for (char32_t cp : {U'é', U'ß', U'Ü', U'ñ', U'€', U'★', U'→', U'•', U'…', U'✓', U'×'})
    EXPECT_TRUE(regular_->HasGlyph(cp)) << static_cast<uint32_t>(cp);
  EXPECT_FALSE(regular_->HasGlyph(U'\u4E2D'));  // not in the atlas: drawn as the fallback
  // A character without a glyph must still take up room, as wide as the second string's, so that
  // the text after it does not close up over the gap.
  const float unknown = regular_->MeasureLineWidth("\xE4\xB8\xAD", 20.0f);
  EXPECT_GT(unknown, 0.0f);
  EXPECT_FLOAT_EQ(unknown, regular_->MeasureLineWidth("\xEF\xBF\xBD", 20.0f));
}

TEST_F(FontTest, LayoutPlacesGlyphsAlongTheBaselineAndMatchesMeasure) {
  std::vector<PlacedGlyph> glyphs;
  const Vec2 end = regular_->Layout("Ab c", Vec2(100.0f, 50.0f), 40.0f, glyphs);
  ASSERT_EQ(glyphs.size(), 3u) << "the space makes no quad";
  // Layout returns where the pen ends, so taking off the starting x leaves the advance, which
  // includes the space although it made no quad.
  EXPECT_NEAR(end.x - 100.0f, regular_->MeasureLineWidth("Ab c", 40.0f), 1e-3f);
  EXPECT_LT(glyphs[0].min.x, glyphs[1].min.x);
  for (const PlacedGlyph& g : glyphs) {
    EXPECT_LT(g.min.y, 50.0f);  // padding reaches below the baseline
    EXPECT_GT(g.max.y, 50.0f);
    EXPECT_LT(g.uv_min.x, g.uv_max.x);
    EXPECT_LT(g.uv_min.y, g.uv_max.y);
  }
  glyphs.clear();
  regular_->Layout("a\nb", Vec2(10.0f, 500.0f), 40.0f, glyphs);
  ASSERT_EQ(glyphs.size(), 2u);
  // With y up, the first line lies higher and the difference is positive. The tolerance of 2
  // leaves room for the two letters' quads reaching to different depths below their baselines.
  EXPECT_NEAR(glyphs[0].min.y - glyphs[1].min.y, regular_->Metrics(40.0f).line_height, 2.0f);
}

TEST_F(FontTest, AtlasHoldsTheCoverageInTheRowsItNeedsAndEveryGlyphFitsIt) {
  const AlphaData& atlas = regular_->Atlas();
  ASSERT_TRUE(atlas.IsValid());
  int covered = 0;
  for (const uint8_t a : atlas.values) covered += a > 128;
  EXPECT_GT(covered, 10000);
  EXPECT_LT(atlas.height, atlas.width) << "cut to the rows the glyphs fill";
  // The top row the glyphs reach is inside the atlas, and some glyph reaches near its top.
  std::vector<PlacedGlyph> glyphs;
  std::string every;
  for (char c = 33; c < 127; ++c) every += c;
  every += "\u00e9\u00fc\u2605\u20ac";
  regular_->Layout(every, Vec2(0.0f), 64.0f, glyphs);
  float lowest_v = 1.0f;
  for (const PlacedGlyph& g : glyphs) {
    EXPECT_GE(g.uv_min.y, 0.0f);
    EXPECT_LE(g.uv_max.y, 1.0f);
    lowest_v = std::min(lowest_v, g.uv_min.y);
  }
  // The glyph nearest v = 0 must start less than 16 rows from that edge: in an atlas of 512 rows,
  // below v = 0.03125.
  EXPECT_LT(lowest_v, 16.0f / static_cast<float>(atlas.height)) << "no more rows than needed";
}

// Distances: inside texels full, falling off with the distance outside, zero past the spread.
TEST(GlyphDistanceTest, AlphaFallsWithDistanceOutsideTheCoverage) {
  // The covered block spans texels 10 to 19 both ways. Distances run from its edge, half a texel
  // beyond the last full centre: x = 23 is 4 from centre 19, so 3.5, and (23, 23) is sqrt(16 + 16)
  // - 0.5, about 5.16. At x = 28 it is 8.5, past the spread of 6, so the alpha is 0.
  AlphaData coverage(32, 32);
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) coverage.At(x, y) = 255;
  coverage.At(9, 15) = 64;  // a partly covered edge texel
  const AlphaData d = MakeGlyphDistanceAtlas(coverage, 6.0f);
  ASSERT_EQ(d.width, 32);
  const auto distance = [&](int x, int y) {
    return GlyphDistanceFromAlpha(static_cast<float>(d.At(x, y)) / 255.0f, 6.0f);
  };
  EXPECT_EQ(d.At(15, 15), 255);
  EXPECT_NEAR(distance(20, 15), 0.5f, 0.05f);
  EXPECT_NEAR(distance(23, 15), 3.5f, 0.05f);
  EXPECT_NEAR(distance(23, 23), std::sqrt(32.0f) - 0.5f, 0.05f) << "Euclidean, not per axis";
  EXPECT_EQ(d.At(28, 15), 0) << "past the spread";
  EXPECT_EQ(d.At(0, 0), 0);
  // The texel is about a quarter covered (64 of 255), so it must come out nearer than the 0.5 of
  // its empty neighbour at (9, 12).
  EXPECT_LT(distance(9, 15), 0.3f) << "partial coverage refines the edge";
  EXPECT_NEAR(distance(9, 12), 0.5f, 0.05f);

  // With nothing covered there is no edge to measure from, and each texel must count as past the
  // spread.
  const AlphaData empty = MakeGlyphDistanceAtlas(AlphaData(4, 4), 6.0f);
  for (const uint8_t v : empty.values) EXPECT_EQ(v, 0);
}

TEST_F(FontTest, DistanceAtlasMatchesTheCoverageAtlasLayout) {
  const AlphaData& coverage = regular_->Atlas();
  const AlphaData& distance = regular_->DistanceAtlas();
  // Equal sizes mean that a glyph's uv rectangle picks out the same texels in both atlases.
  ASSERT_EQ(distance.width, coverage.width);
  ASSERT_EQ(distance.height, coverage.height);
  EXPECT_EQ(&distance, &regular_->DistanceAtlas()) << "made once";
  for (size_t i = 0; i < coverage.values.size(); ++i)
    if (coverage.values[i] >= 128) {
      // Coverage of 128 or more counts as inside the glyph, where the distance is full.
      ASSERT_EQ(distance.values[i], 255);
    }
}

// A font's distances are kept in the disk cache under its coverage: a later load takes them from
// there (here a marker stands in for them, to show where they came from), another font never takes
// them, and an entry of the wrong size is worked out again.
TEST(FontDistanceCacheTest, AnEarlierRunsDistancesAreLoadedAndEachFontHasItsOwn) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders. The
  // folder is emptied first, as an id can come round again and old entries would then be loaded.
  const fs::path folder =
      fs::temp_directory_path() / ("lane-blitz-font-test-" + std::to_string(getpid()));
  fs::remove_all(folder);
  ASSERT_TRUE(DiskCache::Open(folder, "test"));
  const auto load = [](FontWeight weight) {
    std::string error;
    std::unique_ptr<Font> font = Font::LoadGameFont(weight, &error);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda has to
    // return a font. The callers assert on the result instead.
    EXPECT_TRUE(font) << error;
    return font;
  };

  const std::unique_ptr<Font> first = load(FontWeight::kRegular);
  ASSERT_TRUE(first);
  const std::string key = Font::DistanceCacheKey(first->Atlas());
  // Asking for the distances is what works them out and stores them, so this has to come before
  // the cache is read below.
  const std::vector<uint8_t> made = first->DistanceAtlas().values;
  EXPECT_EQ(DiskCache::Load(key), made) << "kept once worked out";

  // A block of nothing but 7s cannot be mistaken for real distances, which are 255 inside the
  // glyphs.
  const std::vector<uint8_t> marker(made.size(), 7);
  DiskCache::Store(key, marker);
  const std::unique_ptr<Font> second = load(FontWeight::kRegular);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->DistanceAtlas().values, marker) << "loaded, not worked out again";

  const std::unique_ptr<Font> bold = load(FontWeight::kBold);
  ASSERT_TRUE(bold);
  EXPECT_NE(Font::DistanceCacheKey(bold->Atlas()), key);
  EXPECT_EQ(bold->DistanceAtlas().values,
            MakeGlyphDistanceAtlas(bold->Atlas(), Font::kDistanceSpread).values);

  // Ten bytes cannot fill the atlas, so the third load must come back to the distances first made,
  // not to the marker or the short entry.
  DiskCache::Store(key, std::vector<uint8_t>(10, 7));
  const std::unique_ptr<Font> third = load(FontWeight::kRegular);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->DistanceAtlas().values, made) << "an entry of another size is not taken";

  DiskCache::Close();
  fs::remove_all(folder);
}

TEST(FontLoadTest, BadFilesAreReportedNotFatal) {
  std::string error;
  EXPECT_EQ(Font::LoadFromFile("/nonexistent/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  // The label given with the bytes stands in for a path in the message. Finding it also shows that
  // error was written anew, since the same string still held the first failure.
  EXPECT_EQ(Font::LoadFromMemory({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "junk", &error),
            nullptr);
  EXPECT_NE(error.find("junk"), std::string::npos);
  EXPECT_EQ(Font::LoadFromMemory({}, "empty", &error), nullptr);
}

TEST(FontLocatorTest, MissingFontMessageNamesWhatWasLookedFor) {
  const FontSearch found = FindGameFontFile(FontWeight::kBold);
  ASSERT_TRUE(found.path.has_value()) << found.error;
  EXPECT_NE(found.path->find("Bold"), std::string::npos);
  for (const std::string& p : UsualFontPaths(FontWeight::kRegular))
    EXPECT_NE(p.find("DejaVuSans.ttf"), std::string::npos);
}

}  // namespace
}  // namespace lb::render
