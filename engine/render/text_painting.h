// Text painted on the CPU into a picture, as the renderer's 2D pass draws it: each glyph's quad
// sampled from the font's coverage atlas (bilinearly when magnified, between the two nearest mip
// levels when minified) and blended over the picture, after its soft drop shadow.
//
// For a picture shown before any shader program is built (a software driver compiles each in tens
// of milliseconds). Positions and sizes are as DrawText2D takes them (screen pixels, origin
// bottom-left, the picture's row 0 at the bottom); pixels whose centres lie inside a glyph's quad
// are painted, as a rasteriser fills them. Outlines need the distance atlas and are not painted:
// text with one is painted without it.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/render/draw_2d.h"
#include "engine/render/font.h"
#include "engine/render/texture_data.h"

namespace lb::render {

void PaintText(TextureData& picture, const Font& font, std::string_view utf8, Vec2 origin,
               float size, const Vec4& colour, const TextEffects& effects = {});

}  // namespace lb::render
