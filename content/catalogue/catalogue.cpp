/*
 * Turns the game's looks into numbered sprites in the resource folders. CatalogueSources wraps
 * each painter in a texture source without running it; RegisterCatalogue hands those sources to
 * the renderer folder by folder and stores a sprite for each accepted one. Ball thumbnails have no
 * source of their own and reuse the sprites made for the ball pictures, so those must be
 * registered first. The opponent names are added last, as text.
 */
#include "content/catalogue/catalogue.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/catalogue/avatar_painter.h"
#include "content/catalogue/opponent_names.h"
#include "content/catalogue/thumbnail_painter.h"
#include "engine/core/log.h"
#include "engine/ui/sprite.h"

namespace lb::catalogue {
namespace {

std::optional<ui::Sprite> Upload(render::Renderer& renderer, const render::TextureSourcePtr& source,
                                 const std::string& what) {
  const render::TextureHandle texture =
      renderer.CreateTextureFrom(source, true, render::TextureWrap::kClamp);
  if (texture.IsNone()) {
    log::Error("catalogue picture " + what + " was rejected by the renderer; it is left out");
    return std::nullopt;
  }
  // The sprite's size comes from the source's declared width and height, so the pixels are not
  // needed here.
  return ui::Sprite::Whole(
      texture, Vec2(static_cast<float>(source->width()), static_cast<float>(source->height())));
}

// Each entry gets its own copy of the sprite. Copies name the same texture, which is how two
// folders can show one picture.
void AddSprite(Resources& resources, const char* folder, int index, const ui::Sprite& sprite) {
  resources.Add<ui::Sprite>(folder, std::to_string(index), std::make_shared<ui::Sprite>(sprite));
}

// Makes textures of `sources` and registers them in `folder` as "0", "1", ...; returns the sprites
// (none for a rejected picture).
std::vector<std::optional<ui::Sprite>> RegisterFolder(
    Resources& resources, render::Renderer& renderer, const char* folder,
    const std::vector<render::TextureSourcePtr>& sources) {
  std::vector<std::optional<ui::Sprite>> sprites;
  for (size_t i = 0; i < sources.size(); ++i) {
    const int index = static_cast<int>(i);
    sprites.push_back(
        Upload(renderer, sources[i], std::string(folder) + "/" + std::to_string(index)));
    // A rejected picture keeps its empty place in the list and its number is skipped in the
    // folder, so later pictures keep their indices: if 1 fails, the folder holds "0" and "2".
    if (sprites.back()) AddSprite(resources, folder, index, *sprites.back());
  }
  return sprites;
}

// A square picture of `size` pixels painted by `paint`, cached under `key`.
render::TextureSourcePtr Square(int size, const std::string& key,
                                std::function<render::TextureData()> paint) {
  const int s = std::max(size, 16);  // the painters' own smallest size
  // The side is part of the key, as in "theme-thumb-0-256", so pictures of different sizes do not
  // share a cache entry.
  return render::MakeTextureSource(s, s, key + "-" + std::to_string(s), std::move(paint));
}

}  // namespace

CatalogueArt CatalogueSources(const looks::Looks& looks, const CatalogueArtOptions& o) {
  CatalogueArt art;
  // Each painter keeps its own copy of the look (a few values and a shared texture source).
  for (size_t i = 0; i < looks.themes.size(); ++i) {
    // The lambda runs later, perhaps after `looks` and `o` are gone, so it captures copies; a
    // reference would dangle.
    art.theme_thumbs.push_back(
        Square(o.thumb_size, "theme-thumb-" + std::to_string(i),
               [theme = looks.themes[i], o] { return PaintThemeThumb(theme, o.thumb_size); }));
  }
  for (size_t i = 0; i < looks.pin_sets.size(); ++i) {
    art.pin_thumbs.push_back(
        Square(o.thumb_size, "pin-thumb-" + std::to_string(i),
               [pins = looks.pin_sets[i], o] { return PaintPinThumb(pins, o.thumb_size); }));
  }
  for (int n = 0; n < looks.BallVariantCount(); ++n) {
    // Copies the variant itself, not the pointer that FindBallVariant returns. The lookup must
    // succeed for every number below BallVariantCount().
    art.ball_pictures.push_back(Square(
        o.thumb_size, "ball-picture-" + std::to_string(n),
        [ball = *looks.FindBallVariant(n), o] { return PaintBallPicture(ball, o.thumb_size); }));
  }
  for (int a = 0; a < AvatarCount(); ++a) {
    // The index is enough here, since the animals are a static table inside the painter.
    art.avatars.push_back(Square(o.avatar_size, "avatar-" + std::to_string(a),
                                 [a, o] { return PaintAvatar(a, o.avatar_size); }));
  }
  return art;
}

void RegisterCatalogue(Resources& resources, render::Renderer& renderer, const looks::Looks& looks,
                       const CatalogueArtOptions& options) {
  const CatalogueArt art = CatalogueSources(looks, options);
  RegisterFolder(resources, renderer, data::folders::kThemeThumbs, art.theme_thumbs);
  // Kept, unlike the other folders' results, because the thumbnails below are taken from it.
  const auto ball_sprites =
      RegisterFolder(resources, renderer, data::folders::kBallSprites, art.ball_pictures);
  // A design's thumbnail shares its middle ball's texture.
  for (int d = 0; d < static_cast<int>(looks.ball_designs.size()); ++d) {
    // Slot 1 is the middle of a design's three balls: design 2 uses variant 3 * 2 + 1 = 7. The
    // list is indexed by variant number, empty places included, so a rejected picture leaves its
    // design without a thumbnail too.
    const auto& middle = ball_sprites[static_cast<size_t>(looks::BallVariantNumber(d, 1))];
    if (middle) AddSprite(resources, data::folders::kBallThumbs, d, *middle);
  }
  RegisterFolder(resources, renderer, data::folders::kPinThumbs, art.pin_thumbs);
  RegisterFolder(resources, renderer, data::folders::kProfileIcons, art.avatars);
  // Unlike the pictures, the text is built at once.
  resources.Add<std::string>("", data::folders::kUserNameAsset,
                             std::make_shared<std::string>(OpponentNamesJson()));
}

}  // namespace lb::catalogue
