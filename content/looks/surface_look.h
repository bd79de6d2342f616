// SurfaceLook: one surface of the game's looks as plain data: its texture's source (painted when
// first needed, render/texture_source.h) plus the material parameters it is drawn with. The lane,
// ball and pin looks are built from these; whoever draws them makes a texture from the source once
// (Renderer::CreateTextureFrom) and a material with MaterialFor.
//
// Rules: the texture is RGBA8, rows bottom to top (render::TextureData); base_colour multiplies
// it. Copying a look shares its source, so the pixels are painted at most once at a time.
#pragma once

#include "engine/core/math.h"
#include "engine/render/material_desc.h"
#include "engine/render/render_handles.h"
#include "engine/render/texture_source.h"

namespace lb::looks {

struct SurfaceLook {
  render::TextureSourcePtr texture;
  Vec4 base_colour{1.0f, 1.0f, 1.0f, 1.0f};
  float specular = 0.3f;
  float roughness = 0.5f;
  Vec3 emissive{0.0f};
};

// The material description for `look` once its texture has been uploaded as `texture`.
inline render::MaterialDesc MaterialFor(const SurfaceLook& look, render::TextureHandle texture) {
  render::MaterialDesc desc;
  desc.base_colour = look.base_colour;
  desc.texture = texture;
  desc.specular = look.specular;
  desc.roughness = look.roughness;
  desc.emissive = look.emissive;
  return desc;
}

}  // namespace lb::looks
