// The smaller levels of a mipmapped texture, worked out on the CPU.
//
// Each level halves the one above (sizes round down, never below 1) with a 2x2 box filter on the
// stored bytes, as GL's own mipmap generation does for plain RGBA8. Doing it here keeps the GPU
// driver's mipmap path (which a software driver has to compile a shader for) out of start-up.
// Plain data, no GL.
#pragma once

#include <vector>

#include "engine/render/texture_data.h"

namespace lb::render {

// Levels 1, 2, ... down to 1 x 1 (empty for a 1 x 1 or invalid base).
std::vector<TextureData> MipLevelsBelow(const TextureData& base);
std::vector<AlphaData> MipLevelsBelow(const AlphaData& base);

// One level down from `level`.
TextureData HalveTexture(const TextureData& level);
AlphaData HalveTexture(const AlphaData& level);

// A mipmapped texture with its smaller levels worked out ahead of the upload, so a loading thread
// can do all the CPU work and the GL thread only copies (Renderer::CreateMipmappedTexture).
struct MipmappedTexture {
  TextureData base;
  std::vector<TextureData> below;  // MipLevelsBelow(base)
};

MipmappedTexture WithMipLevels(TextureData base);

// Whether `below` is the chain MipLevelsBelow(base) would make, by sizes (level i + 1 halves level
// i, rounding down and never below 1, down to 1 x 1), each level a valid image.
bool IsMipChainOf(const TextureData& base, const std::vector<TextureData>& below);
bool IsMipChainOf(const AlphaData& base, const std::vector<AlphaData>& below);

}  // namespace lb::render
