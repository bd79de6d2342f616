// Distance fields for glyph effects: from a coverage atlas (one byte of coverage a texel), an atlas
// of the same size whose bytes say how far each texel lies outside the glyphs' edges, so an
// outline or the shadow of outlined text of any width is one texture tap instead of rings of taps.
//
// Encoding: value = 255 * (1 - distance / spread), clamped; texels inside a glyph (coverage of at
// least a half) are 255, texels `spread` or more texels away are 0. Drawn, it is the alpha of
// white (AlphaData). Distances are
// Euclidean (exact within the spread) to the nearest inside texel, less half a texel, refined by
// the partial coverage of edge texels; that is exact enough for rims filtered over a texel or more.
#pragma once

#include "engine/render/texture_data.h"

namespace lb::render {

AlphaData MakeGlyphDistanceAtlas(const AlphaData& coverage, float spread);

// The distance in texels that an alpha of the distance atlas stands for (the shader's decoding).
inline float GlyphDistanceFromAlpha(float alpha01, float spread) {
  return (1.0f - alpha01) * spread;
}

}  // namespace lb::render
