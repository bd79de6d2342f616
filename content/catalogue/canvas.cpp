/*
 * Turns shapes given as signed distances into blended pixels. Fill walks the pixels of a box, asks
 * the distance function how far each centre is from the edge, and passes the colour and the
 * resulting coverage to Blend, which composites it over the image. The distance functions supply
 * the shapes, and SampleWrapU reads textures for per-pixel colours.
 */
#include "content/catalogue/canvas.h"

#include <algorithm>
#include <cmath>

#include "content/art/paint.h"

namespace lb::catalogue {

void Canvas::Blend(int x, int y, const Vec4& colour, float alpha) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || alpha <= 0.0f) return;
  const Vec4 dst = image_.Colour(x, y);
  // Colours are stored without being multiplied by alpha, so the sum is divided by out_a. Half
  // coverage over a pixel of alpha 0 gives alpha 0.5 and the full colour, not a darkened one. When
  // out_a is 0 the division is skipped.
  const float a = Clamp(alpha * colour.a, 0.0f, 1.0f);
  const float out_a = a + dst.a * (1.0f - a);
  Vec3 rgb(0.0f);
  if (out_a > 0.0f) rgb = (Vec3(colour) * a + Vec3(dst) * dst.a * (1.0f - a)) / out_a;
  image_.SetColour(x, y, Vec4(rgb, out_a));
}

void Canvas::Fill(const DistanceFn& distance, const Vec4& colour, Vec2 min, Vec2 max, float soft) {
  Fill(
      distance, [&colour](Vec2) { return colour; }, min, max, soft);
}

void Canvas::Fill(const DistanceFn& distance, const std::function<Vec4(Vec2)>& colour, Vec2 min,
                  Vec2 max, float soft) {
  // Two extra pixels on each side leave room for the feathering while soft is at most 4. A box
  // wholly outside the image makes a range empty, and nothing is painted.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 2);
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 2);
  const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(max.x)) + 2);
  const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(max.y)) + 2);
  // The lower limit keeps the two ends of the ramp apart when soft is 0.
  const float half = std::max(soft, 0.01f) * 0.5f;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float d = distance(p);
      if (d > half) continue;
      Blend(x, y, colour(p), art::SmoothStep(half, -half, d));
    }
  }
}

float CircleDistance(Vec2 p, Vec2 centre, float radius) {
  return glm::length(p - centre) - radius;
}

float EllipseDistance(Vec2 p, Vec2 centre, Vec2 radii) {
  // Scaled so that the edge is at k = 1. Both radii must be above zero. With radii (10, 5) and a
  // point 12 to the right, k is 1.2, the gradient's length 0.1 and the result 2.
  const Vec2 q = (p - centre) / radii;
  const float k = glm::length(q);
  // The gradient is undefined at the centre.
  if (k == 0.0f) return -std::min(radii.x, radii.y);
  // Distance scaled by the gradient's length: exact on the edge, close enough near it.
  const Vec2 grad = q / (radii * k);
  return (k - 1.0f) / glm::length(grad);
}

float TriangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 e0 = b - a, e1 = c - b, e2 = a - c;
  const Vec2 v0 = p - a, v1 = p - b, v2 = p - c;
  // The vector from the nearest point of each edge to p; the clamp stops at the corners. Two equal
  // corners would divide by zero.
  const Vec2 pq0 = v0 - e0 * Clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
  const Vec2 pq1 = v1 - e1 * Clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
  const Vec2 pq2 = v2 - e2 * Clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
  // The winding's sign, which makes the side tests below positive inside for either corner order.
  const float s = e0.x * e2.y - e0.y * e2.x > 0.0f ? 1.0f : -1.0f;
  // Takes the minimum of each component on its own: x ends as the smallest squared distance, and y
  // is positive only if p is inside all three edges.
  const Vec2 d = glm::min(glm::min(Vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                   Vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                          Vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -std::sqrt(d.x) * (d.y > 0.0f ? 1.0f : -1.0f);
}

Vec4 SampleWrapU(const render::TextureData& tex, float u, float v) {
  // Texel centres lie at half positions. At u = 0 in a texture 8 wide, fx is -0.5, so texels 7 and
  // 0 are mixed equally and the seam does not show.
  const float fx = (u - std::floor(u)) * static_cast<float>(tex.width) - 0.5f;
  const float fy = Clamp(v, 0.0f, 1.0f) * static_cast<float>(tex.height) - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  auto at = [&](int x, int y) {
    x = ((x % tex.width) + tex.width) % tex.width;
    y = std::clamp(y, 0, tex.height - 1);
    return tex.Colour(x, y);
  };
  return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), tx),
                  glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
}

}  // namespace lb::catalogue
