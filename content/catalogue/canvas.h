// Canvas: a small 2D painter over a TextureData for the catalogue's pictures: shapes given as
// signed distances (negative inside), composited with anti-aliased edges, in pixel coordinates
// with the origin at the bottom-left (as TextureData's rows).
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/render/texture_data.h"

namespace lb::catalogue {

using DistanceFn = std::function<float(Vec2)>;

class Canvas {
 public:
  explicit Canvas(int size) : image_(size, size) {}
  int size() const { return image_.width; }

  // Paints `colour` (alpha multiplies the coverage) where `distance` < 0, feathered over `soft`
  // pixels; only pixels inside [min, max] are visited.
  void Fill(const DistanceFn& distance, const Vec4& colour, Vec2 min, Vec2 max, float soft = 1.0f);
  // The same with a colour per pixel.
  void Fill(const DistanceFn& distance, const std::function<Vec4(Vec2)>& colour, Vec2 min, Vec2 max,
            float soft = 1.0f);
  // Blends `colour` over the pixel with coverage `alpha`.
  void Blend(int x, int y, const Vec4& colour, float alpha);

  render::TextureData& image() { return image_; }
  render::TextureData Take() { return std::move(image_); }

 private:
  render::TextureData image_;
};

// Signed distances.
float CircleDistance(Vec2 p, Vec2 centre, float radius);
float EllipseDistance(Vec2 p, Vec2 centre, Vec2 radii);  // approximate, good near the edge
float TriangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
// Bilinear sample of `tex` at uv (wrapping in u, clamped in v).
Vec4 SampleWrapU(const render::TextureData& tex, float u, float v);

}  // namespace lb::catalogue
