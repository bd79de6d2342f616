// The result popups' pictures, painted once per renderer: a gold trophy for a match won and two
// linked silver rings for a tie (straight alpha, drawn untinted), and the score sheet's small cell
// (white, nine-sliced, tinted at draw time; the kit's panel rounds too much for a 64-unit box).
// Without a renderer every sprite is none and the widgets draw flat colours.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/texture_data.h"
#include "engine/ui/sprite.h"

namespace lb::content {

struct ResultArt {
  ui::Sprite trophy;
  ui::Sprite tie;
  ui::Sprite cell;
};

const ResultArt& ResultArtFor(render::Renderer* renderer);
// The pictures for the renderer of the current render system (none without one).
const ResultArt& CurrentResultArt();

// The pictures themselves (exposed for tests).
render::TextureData PaintTrophy(int size = 256);
render::TextureData PaintTieRings(int size = 256);

}  // namespace lb::content
