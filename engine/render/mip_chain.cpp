#include "engine/render/mip_chain.h"

#include <algorithm>
#include <utility>

namespace lb::render {

TextureData HalveTexture(const TextureData& level) {
  const int w = std::max(1, level.width / 2), h = std::max(1, level.height / 2);
  TextureData out(w, h);
  for (int y = 0; y < h; ++y) {
    const int y0 = std::min(2 * y, level.height - 1), y1 = std::min(2 * y + 1, level.height - 1);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, level.width - 1), x1 = std::min(2 * x + 1, level.width - 1);
      const uint8_t* a = level.At(x0, y0);
      const uint8_t* b = level.At(x1, y0);
      const uint8_t* c = level.At(x0, y1);
      const uint8_t* d = level.At(x1, y1);
      uint8_t* o = out.At(x, y);
      for (int i = 0; i < 4; ++i) o[i] = static_cast<uint8_t>((a[i] + b[i] + c[i] + d[i] + 2) / 4);
    }
  }
  return out;
}

std::vector<TextureData> MipLevelsBelow(const TextureData& base) {
  std::vector<TextureData> levels;
  if (!base.IsValid()) return levels;
  const TextureData* above = &base;
  while (above->width > 1 || above->height > 1) {
    levels.push_back(HalveTexture(*above));
    above = &levels.back();
  }
  return levels;
}

MipmappedTexture WithMipLevels(TextureData base) {
  MipmappedTexture texture;
  texture.below = MipLevelsBelow(base);
  texture.base = std::move(base);
  return texture;
}

bool IsMipChainOf(const TextureData& base, const std::vector<TextureData>& below) {
  if (!base.IsValid()) return false;
  int w = base.width, h = base.height;
  for (const TextureData& level : below) {
    if (w == 1 && h == 1) return false;  // a level past 1 x 1
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    if (!level.IsValid() || level.width != w || level.height != h) return false;
  }
  return w == 1 && h == 1;
}

}  // namespace lb::render
