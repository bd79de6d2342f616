#include "content/catalogue/catalogue.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "content/catalogue/avatar_painter.h"
#include "content/catalogue/opponent_names.h"
#include "content/catalogue/thumbnail_painter.h"
#include "content/looks/parallel_paint.h"
#include "engine/core/log.h"
#include "engine/ui/sprite.h"

namespace lb::catalogue {
namespace {

std::optional<ui::Sprite> Upload(render::Renderer& renderer, const render::TextureData& image,
                                 const std::string& what) {
  const render::TextureHandle texture =
      renderer.CreateTexture(image, true, render::TextureWrap::kClamp);
  if (texture.IsNone()) {
    log::Error("catalogue picture " + what + " was rejected by the renderer; it is left out");
    return std::nullopt;
  }
  return ui::Sprite::Whole(texture,
                           Vec2(static_cast<float>(image.width), static_cast<float>(image.height)));
}

void AddSprite(Resources& resources, const char* folder, int index, const ui::Sprite& sprite) {
  resources.Add<ui::Sprite>(folder, std::to_string(index), std::make_shared<ui::Sprite>(sprite));
}

// Uploads `images` and registers them in `folder` as "0", "1", ...; returns the sprites (none for
// a rejected picture).
std::vector<std::optional<ui::Sprite>> RegisterFolder(
    Resources& resources, render::Renderer& renderer, const char* folder,
    const std::vector<render::TextureData>& images) {
  std::vector<std::optional<ui::Sprite>> sprites;
  for (size_t i = 0; i < images.size(); ++i) {
    const int index = static_cast<int>(i);
    sprites.push_back(
        Upload(renderer, images[i], std::string(folder) + "/" + std::to_string(index)));
    if (sprites.back()) AddSprite(resources, folder, index, *sprites.back());
  }
  return sprites;
}

}  // namespace

CatalogueArt PaintCatalogue(const looks::Looks& looks, const CatalogueArtOptions& o) {
  const int themes = static_cast<int>(looks.themes.size());
  const int pins = static_cast<int>(looks.pin_sets.size());
  const int balls = looks.BallVariantCount();
  const int avatars = AvatarCount();
  // One job per picture, in a fixed order, so the results land in index order.
  std::vector<render::TextureData> all =
      looks::PaintInParallel(themes + pins + balls + avatars, [&](int job) {
        if (job < themes)
          return PaintThemeThumb(looks.themes[static_cast<size_t>(job)], o.thumb_size);
        job -= themes;
        if (job < pins)
          return PaintPinThumb(looks.pin_sets[static_cast<size_t>(job)], o.thumb_size);
        job -= pins;
        if (job < balls) return PaintBallPicture(*looks.FindBallVariant(job), o.thumb_size);
        job -= balls;
        return PaintAvatar(job, o.avatar_size);
      });
  CatalogueArt art;
  auto take = [&all](size_t from, int count) {
    return std::vector<render::TextureData>(
        std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(from)),
        std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(from) + count));
  };
  art.theme_thumbs = take(0, themes);
  art.pin_thumbs = take(static_cast<size_t>(themes), pins);
  art.ball_pictures = take(static_cast<size_t>(themes + pins), balls);
  art.avatars = take(static_cast<size_t>(themes + pins + balls), avatars);
  return art;
}

void RegisterCatalogue(Resources& resources, render::Renderer& renderer, const looks::Looks& looks,
                       const CatalogueArtOptions& options) {
  RegisterCatalogue(resources, renderer, looks, PaintCatalogue(looks, options));
}

void RegisterCatalogue(Resources& resources, render::Renderer& renderer, const looks::Looks& looks,
                       const CatalogueArt& art) {
  RegisterFolder(resources, renderer, data::folders::kThemeThumbs, art.theme_thumbs);
  const auto ball_sprites =
      RegisterFolder(resources, renderer, data::folders::kBallSprites, art.ball_pictures);
  // A design's thumbnail shares its middle ball's texture.
  for (int d = 0; d < static_cast<int>(looks.ball_designs.size()); ++d) {
    const auto& middle = ball_sprites[static_cast<size_t>(looks::BallVariantNumber(d, 1))];
    if (middle) AddSprite(resources, data::folders::kBallThumbs, d, *middle);
  }
  RegisterFolder(resources, renderer, data::folders::kPinThumbs, art.pin_thumbs);
  RegisterFolder(resources, renderer, data::folders::kProfileIcons, art.avatars);
  resources.Add<std::string>("", data::folders::kUserNameAsset,
                             std::make_shared<std::string>(OpponentNamesJson()));
}

looks::Looks RegisterCatalogue(Resources& resources, render::Renderer& renderer) {
  looks::Looks looks = looks::MakeLooks();
  RegisterCatalogue(resources, renderer, looks);
  return looks;
}

}  // namespace lb::catalogue
