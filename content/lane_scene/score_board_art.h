// The score board's and call-outs' pictures: rounded panels for the boards and roll boxes (white,
// tinted at draw time, nine-sliced), the show/hide arrow (a white chevron pointing right) and the
// call-outs' background ray burst (white rays fading out from the centre). Made once per renderer
// (each painted when first drawn); without a renderer every sprite is none and the widgets draw
// flat colours.
#pragma once

#include "engine/render/renderer.h"
#include "engine/ui/sprite.h"

namespace lb::content {

struct ScoreBoardArt {
  ui::Sprite panel;
  ui::Sprite box;
  ui::Sprite arrow;
  ui::Sprite rays;
};

const ScoreBoardArt& ScoreBoardArtFor(render::Renderer* renderer);

// The pictures themselves (exposed for tests), at the sizes the board uses by default.
inline constexpr int kArrowTextureSize = 64;
inline constexpr int kRayTextureSize = 256;
render::TextureData MakeArrowTexture(int size = kArrowTextureSize);
render::TextureData MakeRayTexture(int size = kRayTextureSize, int rays = 16);

}  // namespace lb::content
