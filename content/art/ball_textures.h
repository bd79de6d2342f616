// Swirled ball covers: an equirectangular texture for MakeSphere's uv layout, with three finger
// holes, in several colourways.
//
// The swirl is noise warped through itself, sampled on the sphere's surface so the cover has no
// seam and no pinching at the poles. The same colourway and size always give the same picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture_data.h"

namespace lb::art {

struct BallColourway {
  std::string name;
  Vec3 base;
  Vec3 swirl;
  Vec3 accent;
};

// The built-in colourways; index them with MakeBallCoverTexture's `colourway`.
const std::vector<BallColourway>& BallColourways();

// The size of a cover painted `height` pixels tall: twice as wide as tall (at least 8 tall).
render::IntSize BallCoverSize(int height);

// `colourway` wraps around the list, so any index gives a cover. `width` is twice `height`.
render::TextureData MakeBallCoverTexture(int colourway, int height = 128);
render::TextureData MakeBallCoverTexture(const BallColourway& colourway, int height, uint32_t seed);

}  // namespace lb::art
