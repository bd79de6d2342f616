// An RGBA8 image in memory: rows bottom to top (the renderer's and GL's order), four bytes a pixel.
//
// Rules: pixels.size() == width * height * 4. Row 0 is the bottom row, so texture coordinate
// v = 0 is the bottom of the picture, as screen pixels are (origin bottom-left). Plain data, no GL.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace lb::render {

// A size in pixels (of a texture, a frame).
struct IntSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const IntSize&, const IntSize&) = default;
};

struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  TextureData() = default;
  TextureData(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

  bool IsValid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height * 4;
  }
  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * 4];
  }
  // The pixel as colour components in [0, 1].
  Vec4 Colour(int x, int y) const {
    const uint8_t* p = At(x, y);
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  void SetColour(int x, int y, const Vec4& c) {
    uint8_t* p = At(x, y);
    for (int i = 0; i < 4; ++i)
      p[i] = static_cast<uint8_t>(Clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
  }
};

// A one-channel image: one byte a texel (a glyph atlas's coverage, or its distances), rows bottom
// to top as TextureData's. Drawn, it is white with these bytes as its alpha; it takes a quarter of
// the memory of the same picture as RGBA, on the CPU and in the renderer.
struct AlphaData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> values;

  AlphaData() = default;
  AlphaData(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h, 0) {}

  bool IsValid() const {
    return width > 0 && height > 0 && values.size() == static_cast<size_t>(width) * height;
  }
  uint8_t& At(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
  uint8_t At(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

}  // namespace lb::render
