// The looks: how many of each kind, their numbering, that each is its own picture painted only
// when first asked for, and that the same options give the same pixels.
#include "content/looks/looks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lb::looks {
namespace {

// Small sizes keep the tests quick; the painters do not depend on size for their structure.
LooksOptions SmallOptions() {
  LooksOptions o;
  o.lane = {64, 128};
  o.ball = {32};
  o.pin = {64};
  return o;
}

const Looks& SmallLooks() {
  static const Looks kLooks = MakeLooks(SmallOptions());
  return kLooks;
}

// A look's picture, painted (or kept from an earlier painting).
render::TextureData Pixels(const render::TextureSourcePtr& source) {
  return *source->Pixels();
}

// The mean colour of a picture, to tell colourways apart.
Vec3 Mean(const render::TextureData& t) {
  Vec3 sum(0.0f);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) sum += Vec3(t.Colour(x, y));
  return sum / static_cast<float>(t.width * t.height);
}
float Luma(const Vec3& c) {
  return glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f));
}

TEST(Looks, EveryKindHasEnoughDistinctItemsPaintedAtTheirDeclaredSize) {
  const Looks& looks = SmallLooks();
  ASSERT_GE(looks.themes.size(), 5u);
  ASSERT_GE(looks.ball_designs.size(), 6u);
  ASSERT_GE(looks.pin_sets.size(), 4u);
  std::set<std::vector<uint8_t>> pictures;
  std::set<std::string> names;
  std::set<std::string> cache_keys;
  // A picture not of its declared size would be logged and drawn white (and so not distinct).
  const auto add = [&](const render::TextureSourcePtr& source, const std::string& name) {
    const render::TextureData picture = Pixels(source);
    EXPECT_TRUE(picture.IsValid()) << name;
    EXPECT_EQ(picture.width, source->width()) << name;
    EXPECT_EQ(picture.height, source->height()) << name;
    pictures.insert(picture.pixels);
    names.insert(name);
    cache_keys.insert(source->cache_key());
  };
  for (const LaneTheme& t : looks.themes) {
    EXPECT_EQ(t.boards.texture->width(), 64);
    add(t.boards.texture, "theme " + t.name);
  }
  for (const PinSet& p : looks.pin_sets) add(p.body.texture, "pin " + p.name);
  for (const BallDesign& d : looks.ball_designs) {
    for (const BallVariant& v : d.variants) {
      EXPECT_EQ(v.cover.texture->width(), 2 * v.cover.texture->height());
      add(v.cover.texture, "ball " + v.name);
    }
  }
  const size_t total =
      looks.themes.size() + looks.pin_sets.size() + looks.ball_designs.size() * kVariantsPerBall;
  EXPECT_EQ(pictures.size(), total);    // no two looks share a picture
  EXPECT_EQ(names.size(), total);       // nor a name within its kind
  EXPECT_EQ(cache_keys.size(), total);  // nor a place in the disk cache
}

TEST(Looks, MakingThemPaintsNothingAndAPictureIsPaintedOnceWhileItIsHeld) {
  const Looks looks = MakeLooks(SmallOptions());
  const render::TextureSourcePtr& cover = looks.ball_designs[2].variants[1].cover.texture;
  EXPECT_EQ(cover->times_made(), 0);
  EXPECT_EQ(looks.themes[0].boards.texture->times_made(), 0);
  std::vector<uint8_t> pixels;
  {
    const std::shared_ptr<const render::TextureData> first = cover->Pixels();
    EXPECT_EQ(cover->Pixels(), first) << "held, so shared";
    EXPECT_EQ(cover->times_made(), 1);
    pixels = first->pixels;
  }
  // Let go of, it is made again when next asked for, and comes out the same.
  EXPECT_EQ(cover->Pixels()->pixels, pixels);
  EXPECT_EQ(cover->times_made(), 2);
  EXPECT_EQ(looks.ball_designs[2].variants[0].cover.texture->times_made(), 0)
      << "the other balls are still unpainted";
}

TEST(Looks, OnlyTheFirstThemeHasTheDecoration) {
  const Looks& looks = SmallLooks();
  EXPECT_TRUE(looks.themes[0].has_decoration);
  for (size_t i = 1; i < looks.themes.size(); ++i) EXPECT_FALSE(looks.themes[i].has_decoration);
}

TEST(Looks, BallVariantsAreNumberedThreePerDesignLightMiddleHeavy) {
  const Looks& looks = SmallLooks();
  EXPECT_EQ(looks.BallVariantCount(), static_cast<int>(looks.ball_designs.size()) * 3);
  for (int d = 0; d < static_cast<int>(looks.ball_designs.size()); ++d) {
    SCOPED_TRACE(looks.ball_designs[static_cast<size_t>(d)].name);
    for (int slot = 0; slot < 3; ++slot) {
      const BallVariant* v = looks.FindBallVariant(3 * d + slot);
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->number, 3 * d + slot);
      EXPECT_EQ(static_cast<int>(v->weight), slot);
      EXPECT_EQ(v, &looks.ball_designs[static_cast<size_t>(d)].variants[static_cast<size_t>(slot)]);
    }
    // Related but distinct: light is brighter than middle, heavy darker, and all keep the design's
    // hue family (the middle colourway is the design's own).
    const auto& vs = looks.ball_designs[static_cast<size_t>(d)].variants;
    EXPECT_GT(Luma(Mean(Pixels(vs[0].cover.texture))), Luma(Mean(Pixels(vs[1].cover.texture))));
    EXPECT_LT(Luma(vs[2].colourway.base), Luma(vs[1].colourway.base));
    EXPECT_LT(vs[2].cover.roughness, vs[0].cover.roughness);  // the heavy ball is the glossiest
  }
  EXPECT_EQ(looks.FindBallVariant(-1), nullptr);
  EXPECT_EQ(looks.FindBallVariant(looks.BallVariantCount()), nullptr);
}

TEST(Looks, ThemeBoardsKeepTheirArrowsAfterRecolouring) {
  // The arrows sit on every fifth board at the same place in every theme; there the pixels must
  // differ clearly from the board beside them, whatever the palette.
  LooksOptions o = SmallOptions();
  o.lane = {390, 400};  // ten pixels a board
  const std::vector<LaneTheme> themes = MakeLaneThemes(o.lane);
  const int arrow_x = 4 * 10 + 5;  // the middle of board 5 from the left
  for (const LaneTheme& t : themes) {
    SCOPED_TRACE(t.name);
    float best = 0.0f;
    const render::TextureData boards = Pixels(t.boards.texture);
    for (int y = 0; y < boards.height; ++y) {
      const Vec3 arrow = Vec3(boards.Colour(arrow_x, y));
      const Vec3 beside = Vec3(boards.Colour(arrow_x + 10, y));
      best = std::max(best, glm::length(arrow - beside));
    }
    EXPECT_GT(best, 0.25f);
  }
}

TEST(Looks, GenerationIsDeterministic) {
  const Looks again = MakeLooks(SmallOptions());
  const Looks& first = SmallLooks();
  ASSERT_EQ(again.themes.size(), first.themes.size());
  for (size_t i = 0; i < first.themes.size(); ++i)
    EXPECT_EQ(Pixels(again.themes[i].boards.texture).pixels,
              Pixels(first.themes[i].boards.texture).pixels);
  for (size_t i = 0; i < first.pin_sets.size(); ++i)
    EXPECT_EQ(Pixels(again.pin_sets[i].body.texture).pixels,
              Pixels(first.pin_sets[i].body.texture).pixels);
  for (int n = 0; n < first.BallVariantCount(); ++n)
    EXPECT_EQ(Pixels(again.FindBallVariant(n)->cover.texture).pixels,
              Pixels(first.FindBallVariant(n)->cover.texture).pixels);
}

TEST(Looks, MaterialForCarriesTheParameters) {
  const PinSet& gold = SmallLooks().pin_sets[1];
  const render::MaterialDesc m = MaterialFor(gold.body, render::TextureHandle{3, 1});
  EXPECT_EQ(m.texture, (render::TextureHandle{3, 1}));
  EXPECT_EQ(m.specular, gold.body.specular);
  EXPECT_EQ(m.roughness, gold.body.roughness);
  EXPECT_EQ(m.emissive, gold.body.emissive);
}

}  // namespace
}  // namespace lb::looks
