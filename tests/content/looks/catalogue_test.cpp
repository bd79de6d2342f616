// The catalogue's folders: sizes, names in index order, the opponent names, avatars that differ,
// and the player data store reading it all back.
#include "content/catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "content/catalogue/avatar_painter.h"
#include "content/catalogue/opponent_names.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/settings/json_lists.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/sprite.h"
#include "game/data/general_data_manager.h"
#include "game/data/resource_folders.h"

namespace lb::catalogue {
namespace {

// Builds the catalogue from small looks, registers it with a Resources object over a null
// renderer, and reads the folders back directly and through GeneralDataManager. Small options keep
// painting cheap, and the expected counts come from the same looks the catalogue was built from,
// so the tests hold as items are added. The avatar, opponent name and repeatability tests skip
// registration and call their sources directly.
looks::LooksOptions SmallLooksOptions() {
  looks::LooksOptions o;
  o.lane = {64, 128};
  o.ball = {32};
  o.pin = {64};
  return o;
}

// Members are initialised in declaration order before the constructor body runs, so
// RegisterCatalogue gets finished looks, renderer and resources. They are destroyed in reverse,
// resources first. Both sizes passed are 64, the number the picture checks compare against.
struct Registered {
  looks::Looks looks = looks::MakeLooks(SmallLooksOptions());
  render::NullRenderer renderer;
  Resources resources;
  Registered() { RegisterCatalogue(resources, renderer, looks, {64, 64}); }
};

// Keeps the order LoadAll returned, so comparing with Indices checks the order as well as the set
// of names.
std::vector<std::string> Names(const std::vector<NamedAsset<ui::Sprite>>& assets) {
  std::vector<std::string> names;
  for (const auto& a : assets) names.push_back(a.name);
  return names;
}
// Indices(3) gives "0", "1", "2". The order is numeric, so a folder of more than ten items sorted
// as text, with "10" before "2", would not match.
std::vector<std::string> Indices(size_t count) {
  std::vector<std::string> names;
  for (size_t i = 0; i < count; ++i) names.push_back(std::to_string(i));
  return names;
}

TEST(Catalogue, FoldersHoldEveryItemNamedByIndexInOrder) {
  Registered r;
  const auto themes = r.resources.LoadAll<ui::Sprite>(data::folders::kThemeThumbs);
  const auto balls = r.resources.LoadAll<ui::Sprite>(data::folders::kBallThumbs);
  const auto pins = r.resources.LoadAll<ui::Sprite>(data::folders::kPinThumbs);
  const auto sprites = r.resources.LoadAll<ui::Sprite>(data::folders::kBallSprites);
  const auto avatars = r.resources.LoadAll<ui::Sprite>(data::folders::kProfileIcons);
  EXPECT_GE(themes.size(), 5u);
  EXPECT_GE(balls.size(), 6u);
  EXPECT_GE(pins.size(), 4u);
  EXPECT_GE(avatars.size(), 16u);
  EXPECT_EQ(Names(themes), Indices(r.looks.themes.size()));
  EXPECT_EQ(Names(balls), Indices(r.looks.ball_designs.size()));
  EXPECT_EQ(Names(pins), Indices(r.looks.pin_sets.size()));
  EXPECT_EQ(Names(sprites), Indices(static_cast<size_t>(r.looks.BallVariantCount())));
  EXPECT_EQ(Names(avatars), Indices(static_cast<size_t>(AvatarCount())));
  // Every picture is a live texture of its size; a design's thumbnail is its middle ball.
  for (const auto* folder : {&themes, &pins, &sprites, &avatars}) {
    // The ball thumbnails are not in this loop; each is compared below with one of the sprites
    // checked here.
    for (const auto& a : *folder) {
      EXPECT_FALSE(a.asset->IsNone());
      EXPECT_EQ(a.asset->size, Vec2(64.0f));
      EXPECT_EQ(r.renderer.TextureSize(a.asset->texture).width, 64);
    }
  }
  // Sprites run three to a design, so design 2 owns sprites 6, 7 and 8 and its thumbnail must
  // equal number 7. The sprites are compared by value, so they need not be the same object.
  for (size_t d = 0; d < balls.size(); ++d) EXPECT_EQ(*balls[d].asset, *sprites[3 * d + 1].asset);
}

TEST(Catalogue, OpponentNamesAreManyDistinctAndPlain) {
  const std::vector<std::string>& names = OpponentNames();
  EXPECT_GE(names.size(), 200u);
  std::set<std::string> folded;
  for (const std::string& name : names) {
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 20u) << name;
    // The cast matters because isalnum is undefined for a negative char, which a non-ASCII byte
    // can be.
    for (const char c : name)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << name;
    std::string lower;
    for (const char c : name)
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Two names differing only in case fold to one entry, leaving the set smaller than the list.
    folded.insert(lower);
  }
  EXPECT_EQ(folded.size(), names.size());  // distinct even ignoring case
  EXPECT_EQ(ParseStringList(OpponentNamesJson()), names);
}

TEST(Catalogue, AvatarsAreDistinctRoundBadgesAndRepeatable) {
  std::set<std::vector<uint8_t>> pictures;
  // The set holds views, so the characters behind each avatar's name must outlive the loop.
  std::set<std::string_view> names;
  for (int i = 0; i < AvatarCount(); ++i) {
    const render::TextureData a = PaintAvatar(i, 64);
    pictures.insert(a.pixels);
    names.insert(AvatarName(i));
    EXPECT_EQ(a.Colour(0, 0).a, 0.0f) << "corners are outside the badge";
    EXPECT_EQ(a.Colour(32, 32).a, 1.0f);
    // Paints the same avatar a second time, so any state carried between paintings would show as
    // differing pixels.
    EXPECT_EQ(a.pixels, PaintAvatar(i, 64).pixels);
  }
  EXPECT_EQ(pictures.size(), static_cast<size_t>(AvatarCount()));
  EXPECT_EQ(names.size(), static_cast<size_t>(AvatarCount()));
}

TEST(Catalogue, PaintingIsDeterministicAndAtTheDeclaredSize) {
  const looks::Looks looks = looks::MakeLooks(SmallLooksOptions());
  const CatalogueArt a = CatalogueSources(looks, {48, 48});
  const CatalogueArt b = CatalogueSources(looks, {48, 48});
  EXPECT_EQ(a.theme_thumbs.size(), looks.themes.size());
  EXPECT_EQ(a.ball_pictures.size(), static_cast<size_t>(looks.BallVariantCount()));
  // A failed ASSERT_EQ returns from this lambda only, so a length mismatch in one group still lets
  // the later groups be compared.
  const auto same = [](const std::vector<render::TextureSourcePtr>& x,
                       const std::vector<render::TextureSourcePtr>& y) {
    ASSERT_EQ(x.size(), y.size());
    for (size_t i = 0; i < x.size(); ++i) {
      // Holding the picture lets one painting serve both the width check and the pixel comparison.
      const auto picture = x[i]->Pixels();
      EXPECT_EQ(picture->width, x[i]->width());
      EXPECT_EQ(picture->pixels, y[i]->Pixels()->pixels) << x[i]->cache_key();
    }
  };
  same(a.theme_thumbs, b.theme_thumbs);
  same(a.ball_pictures, b.ball_pictures);
  same(a.pin_thumbs, b.pin_thumbs);
  same(a.avatars, b.avatars);
}

TEST(Catalogue, RegisteringPaintsNothingUntilAPictureIsDrawn) {
  const Registered r;
  // Registration has already run in the constructor, so a zero count shows it asked for no ball
  // cover's pixels; the lane boards are checked the same way below.
  for (const looks::BallDesign& d : r.looks.ball_designs)
    for (const looks::BallVariant& v : d.variants) EXPECT_EQ(v.cover.texture->times_made(), 0);
  for (const looks::LaneTheme& t : r.looks.themes) EXPECT_EQ(t.boards.texture->times_made(), 0);
}

TEST(Catalogue, ThePlayerDataStoreReadsTheFoldersBack) {
  Registered r;
  Engine engine;
  auto store = SettingsStore::OpenInMemory();
  // The store is made current before the manager component is added, and stays owned by this test.
  SettingsStore::SetCurrent(store.get());
  data::GeneralDataManager::ResetForTests();
  engine.world().CreateObject("Data")->AddComponent<data::GeneralDataManager>();
  using GDM = data::GeneralDataManager;
  EXPECT_EQ(GDM::UserName(), OpponentNames());
  EXPECT_EQ(GDM::ProfileSprite().size(), static_cast<size_t>(AvatarCount()));
  EXPECT_EQ(GDM::AllThemeThumb().size(), r.looks.themes.size());
  EXPECT_EQ(GDM::AllBallThumb().size(), r.looks.ball_designs.size());
  EXPECT_EQ(GDM::AllPinThumb().size(), r.looks.pin_sets.size());
  for (int i = 0; i < static_cast<int>(r.looks.pin_sets.size()); ++i)
    EXPECT_NE(GDM::FindThumb(GDM::AllPinThumb(), i), nullptr);
  // The last theme is a real item; one past it is not.
  GDM::SetCurrentTheme(static_cast<int32_t>(r.looks.themes.size()) - 1);
  EXPECT_EQ(GDM::CurrentTheme(), static_cast<int32_t>(r.looks.themes.size()) - 1);
  // With five themes, 4 is kept and 5 reads back as 0. The last theme was current just before, so
  // 0 shows the bad number was not simply ignored.
  GDM::SetCurrentTheme(static_cast<int32_t>(r.looks.themes.size()));
  EXPECT_EQ(GDM::CurrentTheme(), 0);
  data::GeneralDataManager::ResetForTests();
  // The current store is a raw pointer, so it is cleared before the local store is destroyed at
  // the end of the test. The engine, declared earlier, is destroyed after the store.
  SettingsStore::SetCurrent(nullptr);
}

}  // namespace
}  // namespace lb::catalogue
