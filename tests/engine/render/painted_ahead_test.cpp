// Pictures painted ahead: once each on the painter's own thread, with their mip levels when asked,
// and a texture dropped before its turn is never painted.
#include "engine/render/painted_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

namespace lb::render {
namespace {

// A 16 x 16 source counting its paintings; `gate`, when given, holds the painting until it opens.
TextureSourcePtr CountedSource(std::atomic<int>& paintings,
                               std::shared_future<void> gate = std::shared_future<void>()) {
  return MakeTextureSource(16, 16, {}, [&paintings, gate] {
    if (gate.valid()) gate.wait();
    ++paintings;
    return TextureData(16, 16);
  });
}

TEST(PaintedAhead, PaintsEachTextureOnceWithItsLevels) {
  std::atomic<int> paintings{0};
  PaintedAhead ahead;
  const TextureHandle texture{1, 1};
  const TextureSourcePtr source = CountedSource(paintings);
  ahead.Start(texture, source, true);
  ahead.Start(texture, source, true);  // already started: not again
  ahead.Start(TextureHandle{2, 1}, nullptr, false);
  ahead.WaitUntilIdle();
  const std::vector<PaintedAhead::Done> done = ahead.TakeDone();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].texture, texture);
  ASSERT_NE(done[0].pixels, nullptr);
  EXPECT_EQ(done[0].below.size(), 4u) << "8, 4, 2 and 1 texels a side";
  EXPECT_EQ(paintings, 1);
  EXPECT_TRUE(ahead.TakeDone().empty()) << "taken once";
}

TEST(PaintedAhead, ATextureDroppedBeforeItsTurnIsNeverPainted) {
  std::atomic<int> first_paintings{0}, dropped_paintings{0};
  std::promise<void> open;
  PaintedAhead ahead;
  ahead.Start({1, 1}, CountedSource(first_paintings, open.get_future().share()), false);
  ahead.Start({2, 1}, CountedSource(dropped_paintings), false);
  ahead.Drop({2, 1});  // made by its first frame while the first job still paints
  open.set_value();
  ahead.WaitUntilIdle();
  EXPECT_EQ(first_paintings, 1);
  EXPECT_EQ(dropped_paintings, 0);
  const std::vector<PaintedAhead::Done> done = ahead.TakeDone();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].texture, (TextureHandle{1, 1}));
}

}  // namespace
}  // namespace lb::render
