/*
 * Builds and checks mip chains for four-channel and one-channel images with one set of templates.
 * The Bytes and Channels overloads hide the difference between the two image types, and the public
 * functions only pick the type. LevelsBelow and IsChainOf must use the same size rule as Halve, or
 * a freshly built chain would fail its own check.
 */
#include "engine/render/mip_chain.h"

#include <algorithm>
#include <utility>

namespace lb::render {
namespace {

// The bytes of an image of either kind, and how many make a texel.
uint8_t* Bytes(TextureData& t) {
  return t.pixels.data();
}
const uint8_t* Bytes(const TextureData& t) {
  return t.pixels.data();
}
uint8_t* Bytes(AlphaData& t) {
  return t.values.data();
}
const uint8_t* Bytes(const AlphaData& t) {
  return t.values.data();
}
// The pointer only selects the overload and is not read, so a null one can be passed in a constant
// expression.
constexpr int Channels(const TextureData*) {
  return 4;
}
constexpr int Channels(const AlphaData*) {
  return 1;
}

template <class Image>
Image Halve(const Image& level) {
  constexpr int n = Channels(static_cast<const Image*>(nullptr));
  const int w = std::max(1, level.width / 2), h = std::max(1, level.height / 2);
  Image out(w, h);
  const uint8_t* in = Bytes(level);
  uint8_t* o = Bytes(out);
  const auto texel = [&](int x, int y) {
    return in + (static_cast<size_t>(y) * level.width + x) * n;
  };
  for (int y = 0; y < h; ++y) {
    // Clamping matters when a side is 1 texel: both samples then read the same row or column. With
    // a larger odd side the last one is dropped, so width 5 gives 2 texels, from columns 0 to 3.
    const int y0 = std::min(2 * y, level.height - 1), y1 = std::min(2 * y + 1, level.height - 1);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, level.width - 1), x1 = std::min(2 * x + 1, level.width - 1);
      const uint8_t* a = texel(x0, y0);
      const uint8_t* b = texel(x1, y0);
      const uint8_t* c = texel(x0, y1);
      const uint8_t* d = texel(x1, y1);
      // Adding 2 rounds to nearest: 0, 0, 1, 1 gives 4 / 4 = 1, not 0. The sum is an int, so four
      // bytes of 255 do not overflow.
      for (int i = 0; i < n; ++i, ++o)
        *o = static_cast<uint8_t>((a[i] + b[i] + c[i] + d[i] + 2) / 4);
    }
  }
  return out;
}

template <class Image>
std::vector<Image> LevelsBelow(const Image& base) {
  std::vector<Image> levels;
  if (!base.IsValid()) return levels;
  const Image* above = &base;
  while (above->width > 1 || above->height > 1) {
    levels.push_back(Halve(*above));
    // Set again after every push, because growing the vector may move the levels and leave the old
    // pointer dangling.
    above = &levels.back();
  }
  return levels;
}

template <class Image>
bool IsChainOf(const Image& base, const std::vector<Image>& below) {
  if (!base.IsValid()) return false;
  int w = base.width, h = base.height;
  for (const Image& level : below) {
    if (w == 1 && h == 1) return false;  // a level past 1 x 1
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    if (!level.IsValid() || level.width != w || level.height != h) return false;
  }
  // A chain that stops early fails here; an empty one passes only for a 1 x 1 base.
  return w == 1 && h == 1;
}

}  // namespace

TextureData HalveTexture(const TextureData& level) {
  return Halve(level);
}
AlphaData HalveTexture(const AlphaData& level) {
  return Halve(level);
}

std::vector<TextureData> MipLevelsBelow(const TextureData& base) {
  return LevelsBelow(base);
}
std::vector<AlphaData> MipLevelsBelow(const AlphaData& base) {
  return LevelsBelow(base);
}

MipmappedTexture WithMipLevels(TextureData base) {
  MipmappedTexture texture;
  // The levels must be made before base is moved from.
  texture.below = MipLevelsBelow(base);
  texture.base = std::move(base);
  return texture;
}

bool IsMipChainOf(const TextureData& base, const std::vector<TextureData>& below) {
  return IsChainOf(base, below);
}
bool IsMipChainOf(const AlphaData& base, const std::vector<AlphaData>& below) {
  return IsChainOf(base, below);
}

}  // namespace lb::render
