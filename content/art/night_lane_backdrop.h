// The menus' backdrop: a bowling lane at night seen from the approach, painted as one portrait
// picture (the splash and the home screen stand on it). The lane's maple boards run in perspective
// to a lit pin deck with the ten pins, dark gutters beside it, glowing strips along the walls, and
// a deep night-blue hall above with a few soft lights.
//
// Rules: deterministic (a pure function of its size), rows bottom to top as TextureData keeps
// them. Cheap enough to paint at start-up (about 0.5 megapixels, spread over a few threads).
#pragma once

#include "engine/render/texture_data.h"
#include "engine/render/texture_source.h"

namespace lb::art {

render::TextureData PaintNightLaneBackdrop(int width = 540, int height = 960);
// The same picture as a source, painted when first needed and kept in the disk cache.
render::TextureSourcePtr NightLaneBackdropSource(int width = 540, int height = 960);

}  // namespace lb::art
