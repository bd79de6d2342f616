// The pin's look: an ivory-white body with red stripes at the neck, for MakeLathe's uv layout
// (v is the height from the base, 0, to the crown, 1).
#pragma once

#include "engine/core/math.h"
#include "engine/render/texture_data.h"

namespace lb::art {

struct PinLook {
  Vec3 body{0.97f, 0.96f, 0.93f};
  Vec3 stripe{0.80f, 0.06f, 0.08f};
  // The stripes' centres and width as fractions of the pin's height.
  float lower_stripe = 0.655f;
  float upper_stripe = 0.715f;
  float stripe_width = 0.028f;
};

// The size of a pin texture `height` pixels tall (16 wide, at least 16 tall).
render::IntSize PinTextureSize(int height);

render::TextureData MakePinTexture(const PinLook& look = {}, int height = 256);

}  // namespace lb::art
