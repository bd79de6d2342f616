/*
 * Paints a pin's colours row by row from the height alone, so all columns match and the stripes
 * run level round the pin.
 */
#include "content/art/pin_textures.h"

#include <cmath>

#include "content/art/paint.h"

namespace lb::art {

render::IntSize PinTextureSize(int height) {
  return {16, std::max(height, 16)};
}

render::TextureData MakePinTexture(const PinLook& look, int height) {
  const render::IntSize size = PinTextureSize(height);
  const int h = size.height, w = size.width;
  render::TextureData tex(w, h);
  const float half = look.stripe_width * 0.5f;
  // Ramps each stripe edge over 1.2 rows in all, whatever the texture's height, so the edges stay
  // smooth without blurring.
  const float feather = 0.6f / static_cast<float>(h);
  for (int y = 0; y < h; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
    float stripe = 0.0f;
    // The edges are passed high to low, giving 1 inside a stripe and 0 outside; the maximum keeps
    // overlapping stripes from exceeding 1.
    for (const float centre : {look.lower_stripe, look.upper_stripe})
      stripe = std::max(stripe, SmoothStep(half + feather, half - feather, std::abs(v - centre)));
    // A faint warm tint towards the base, where pins get scuffed.
    const Vec3 body = look.body * (0.94f + 0.06f * SmoothStep(0.0f, 0.3f, v));
    const Vec3 c = Mix(body, look.stripe, stripe);
    for (int x = 0; x < w; ++x) tex.SetColour(x, y, Vec4(c, 1.0f));
  }
  return tex;
}

}  // namespace lb::art
