/*
 * Filters the points, works out a left and right edge point and a colour for each one kept, then
 * joins neighbouring pairs into triangles. Both segments at a joint use the same edge points,
 * which leaves no gap. Triangles are appended, so several lines can share one list.
 */
#include "engine/render/line_ribbon.h"

namespace lb::render {

void BuildLineRibbon(const LineDraw& line, const Vec3& camera_position,
                     std::vector<LineVertex>& out) {
  std::vector<Vec3> pts;
  pts.reserve(line.points.size());
  // Comparing with the last kept point keeps the segment lengths above zero for the normalize
  // calls below.
  for (const Vec3& p : line.points)
    if (pts.empty() || glm::length(p - pts.back()) > 1e-5f) pts.push_back(p);
  if (pts.size() < 2 || line.width <= 0.0f) return;

  const size_t n = pts.size();
  std::vector<Vec3> left(n), right(n);
  std::vector<Vec4> colours(n);
  const float half = line.width * 0.5f;
  for (size_t i = 0; i < n; ++i) {
    const Vec3 in = i > 0 ? glm::normalize(pts[i] - pts[i - 1]) : Vec3(0.0f);
    const Vec3 outd = i + 1 < n ? glm::normalize(pts[i + 1] - pts[i]) : Vec3(0.0f);
    Vec3 dir = NormalizeOrZero(in + outd);
    if (dir == Vec3(0.0f)) dir = i + 1 < n ? outd : in;  // a hairpin: use one segment's direction
    const Vec3 to_camera = NormalizeOrZero(camera_position - pts[i]);
    // A line pointing straight at the camera gives no sideways direction, so the up axis is tried,
    // then a fixed one for a vertical line.
    Vec3 side = NormalizeOrZero(glm::cross(dir, to_camera));
    if (side == Vec3(0.0f)) side = NormalizeOrZero(glm::cross(dir, kUp));
    if (side == Vec3(0.0f)) side = kRight;
    left[i] = pts[i] - side * half;
    right[i] = pts[i] + side * half;
    // The fade runs by point index, not by length: the middle of three points gets t = 0.5
    // wherever it lies.
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    colours[i] = Vec4(Vec3(line.colour), line.colour.a * Lerp(1.0f, line.end_alpha, t));
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const LineVertex a{left[i], colours[i]}, b{right[i], colours[i]};
    const LineVertex c{right[i + 1], colours[i + 1]}, d{left[i + 1], colours[i + 1]};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

}  // namespace lb::render
