// The catalogue's resource folders: every picture and text asset the player data store and the
// menus read at start, painted from the game's looks and registered with the resource folders.
//
//   "Thumb/Theme/<i>"  a lane swatch for lane theme i            (ui::Sprite)
//   "Thumb/Ball/<d>"   ball design d, shown by its middle ball    (ui::Sprite)
//   "Thumb/Pin/<p>"    pin set p                                  (ui::Sprite)
//   "BallSprites/<n>"  ball variant n = 3d + slot, for the ball-select panel (ui::Sprite)
//   "ProfileIcons/<a>" avatar a                                   (ui::Sprite)
//   "UsernameData"     the opponent names as a JSON array         (std::string)
//
// Rules: names are indices in plain decimal, registered in index order, so a folder reads back in
// index order. Every picture is a texture made from a source (clamped, mipmapped) that lives as
// long as the renderer: it is painted the first time it is drawn (the catalogue's pictures show in
// its popups, so a run that never opens one paints none), from the disk cache when it is there. A
// picture the renderer rejects is logged and left out. Painting is deterministic.
#pragma once

#include <vector>

#include "content/looks/looks.h"
#include "engine/assets/resources.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_source.h"
#include "game/data/resource_folders.h"

namespace lb::catalogue {

// The folders' names are the player data store's (game/data/resource_folders.h).

struct CatalogueArtOptions {
  int thumb_size = 256;
  int avatar_size = 256;
};

// The catalogue's pictures as sources (nothing painted yet), in index order. A ball design's
// thumbnail is its middle ball's picture, so there is no separate list for them.
struct CatalogueArt {
  std::vector<render::TextureSourcePtr> theme_thumbs;
  std::vector<render::TextureSourcePtr> pin_thumbs;
  std::vector<render::TextureSourcePtr> ball_pictures;  // by variant number
  std::vector<render::TextureSourcePtr> avatars;
};

CatalogueArt CatalogueSources(const looks::Looks& looks, const CatalogueArtOptions& options = {});

// Registers every folder above for `looks`.
void RegisterCatalogue(Resources& resources, render::Renderer& renderer, const looks::Looks& looks,
                       const CatalogueArtOptions& options = {});

}  // namespace lb::catalogue
