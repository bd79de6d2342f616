// The result popups' emblems: a gold trophy for a match won and two linked silver rings for a tie,
// painted once per renderer (white-free, straight alpha, drawn untinted). Without a renderer both
// sprites are none and the emblem draws as a flat colour.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/texture_data.h"
#include "engine/ui/sprite.h"

namespace lb::content {

struct ResultArt {
  ui::Sprite trophy;
  ui::Sprite tie;
};

const ResultArt& ResultArtFor(render::Renderer* renderer);

// The pictures themselves (exposed for tests).
render::TextureData PaintTrophy(int size = 256);
render::TextureData PaintTieRings(int size = 256);

}  // namespace lb::content
