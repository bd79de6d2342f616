// How a surface looks: the description a material is created from.
//
// Colours are sRGB-ish display colours in [0, 1] (as a designer picks them); the renderer lights in
// linear space and converts back. The base colour multiplies the texture (when there is one).
// Specular is the strength of the highlight and of the sky's sheen at grazing angles (0 = matte:
// diffuse and ambient light only, which a renderer may shade with a cheaper program), roughness
// their spread (0 = a tight, glossy highlight, 1 = broad and dull). Emissive is added unlit (for
// glowing things). Transparent materials blend by the base colour's and texture's alpha, are drawn
// after opaque ones, back to front, and cast no shadow. Double-sided materials are not culled.
#pragma once

#include "engine/core/math.h"
#include "engine/render/render_handles.h"

namespace lb::render {

struct MaterialDesc {
  Vec4 base_colour{1.0f, 1.0f, 1.0f, 1.0f};
  TextureHandle texture{};
  float specular = 0.3f;
  float roughness = 0.5f;
  Vec3 emissive{0.0f, 0.0f, 0.0f};
  bool double_sided = false;
  bool transparent = false;
  bool unlit = false;  // colour and texture as they are, no lighting or shadow (sky props, lines)
  friend bool operator==(const MaterialDesc&, const MaterialDesc&) = default;
};

}  // namespace lb::render
