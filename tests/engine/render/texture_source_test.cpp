// Texture sources: painted only when asked for, once while held, always of their declared size;
// kept in the disk cache and painted again when what the cache holds is missing, damaged or the
// wrong size; never painted by the renderer that draws nothing.
#include "engine/render/texture_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/disk_cache.h"
#include "engine/core/log.h"
#include "engine/render/null_renderer.h"

namespace lb::render {
namespace {

namespace fs = std::filesystem;

// A source that counts its paintings and paints `colour` at `size` (or `painted_size` if given).
struct CountedSource {
  std::shared_ptr<std::atomic<int>> paintings = std::make_shared<std::atomic<int>>(0);
  TextureSourcePtr source;

  CountedSource(int w, int h, std::string key, uint8_t colour, int painted_w = -1) {
    auto count = paintings;
    const int pw = painted_w < 0 ? w : painted_w;
    source = MakeTextureSource(w, h, std::move(key), [count, pw, h, colour] {
      ++*count;
      TextureData t(pw, h);
      std::fill(t.pixels.begin(), t.pixels.end(), colour);
      return t;
    });
  }
};

class TextureSourceCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("lane-blitz-source-test-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    ASSERT_TRUE(DiskCache::Open(folder_, "test"));
  }
  void TearDown() override {
    DiskCache::Close();
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST(TextureSource, PaintedOnlyWhenAskedAndOnceWhileHeld) {
  CountedSource a(4, 2, {}, 77);
  EXPECT_EQ(a.source->width(), 4);
  EXPECT_EQ(*a.paintings, 0);
  {
    const auto first = a.source->Pixels();
    const auto again = a.source->Pixels();
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->pixels[5], 77);
    EXPECT_EQ(*a.paintings, 1);
  }
  a.source->Pixels();
  EXPECT_EQ(*a.paintings, 2) << "let go of, it is painted again";
}

TEST(TextureSource, APictureOfAnotherSizeIsReplacedByWhiteOfTheDeclaredSize) {
  int errors = 0;
  const int sink = log::AddSink([&](LogLevel level, std::string_view) {
    if (level == LogLevel::kError) ++errors;
  });
  CountedSource wrong(4, 2, {}, 10, /*painted_w=*/3);
  const auto pixels = wrong.source->Pixels();
  log::RemoveSink(sink);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(pixels->width, 4);
  EXPECT_EQ(pixels->height, 2);
  EXPECT_TRUE(pixels->IsValid());
  EXPECT_EQ(pixels->pixels[0], 255);
}

TEST_F(TextureSourceCacheTest, ALaterRunLoadsWhatWasPaintedAndADamagedEntryIsPaintedAgain) {
  CountedSource first(8, 8, "picture", 123);
  EXPECT_EQ(first.source->Pixels()->pixels[0], 123);
  EXPECT_EQ(*first.paintings, 1);
  ASSERT_TRUE(fs::exists(folder_ / "picture"));

  CountedSource later(8, 8, "picture", 99);  // a later run's source under the same key
  EXPECT_EQ(later.source->Pixels()->pixels[0], 123) << "loaded, not painted";
  EXPECT_EQ(*later.paintings, 0);

  {  // damage the entry's pixels
    std::fstream file(folder_ / "picture", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(-3, std::ios::end);
    file.put('\x01');
  }
  CountedSource after_damage(8, 8, "picture", 42);
  EXPECT_EQ(after_damage.source->Pixels()->pixels[0], 42);
  EXPECT_EQ(*after_damage.paintings, 1) << "a damaged entry is not trusted";
  CountedSource repaired(8, 8, "picture", 7);
  EXPECT_EQ(repaired.source->Pixels()->pixels[0], 42) << "and was stored anew";

  CountedSource other_size(8, 4, "picture", 5);  // the key's entry is 8 x 8
  EXPECT_EQ(other_size.source->Pixels()->height, 4);
  EXPECT_EQ(*other_size.paintings, 1);
}

TEST(TextureSource, TheRendererThatDrawsNothingNeverPaintsAndKnowsTheSize) {
  NullRenderer renderer;
  CountedSource a(64, 32, {}, 1);
  const TextureHandle handle = renderer.CreateTextureFrom(a.source, true);
  EXPECT_EQ(renderer.TextureSize(handle), (IntSize{64, 32}));
  Camera camera;
  renderer.BeginFrame(camera, {}, {});
  renderer.DrawQuad2D(Quad2D{.rect = {0, 0, 10, 10}, .texture = handle});
  renderer.EndFrame();
  EXPECT_EQ(*a.paintings, 0);
  EXPECT_TRUE(renderer.CreateTextureFrom(nullptr, false).IsNone());
}

}  // namespace
}  // namespace lb::render
