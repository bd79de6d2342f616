// A smooth path through waypoints: a centripetal Catmull-Rom spline, sampled for even speed.
//
// The curve passes through every waypoint in order, starting at the first and ending at the last.
// Centripetal knots (alpha 0.5) keep it from overshooting or looping where neighbouring segments
// differ a lot in length, which uniform knots do. The ends use mirrored control points, so the
// path leaves the first waypoint heading for the second. Consecutive equal waypoints are merged.
//
// `resolution` is the number of samples per segment used to measure arc length: PointAt(f) walks
// the fraction f of the measured length, so a tween along the path moves at an even speed. The
// waypoints themselves are sample points, so the path hits them exactly.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace lb {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  // A resolution below 1 counts as 1.
  CatmullRomPath(std::vector<Vec3> waypoints, int resolution);

  bool Empty() const { return points_.empty(); }
  const std::vector<Vec3>& Waypoints() const { return points_; }
  size_t SegmentCount() const { return points_.size() < 2 ? 0 : points_.size() - 1; }

  // The measured arc length (sum of the sample chords).
  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

  // The point at fraction `f` of the arc length, clamped to [0, 1]. An empty path gives zero.
  Vec3 PointAt(float f) const;

  // The point on segment `segment` (from waypoint `segment` to the next) at spline parameter u in
  // [0, 1]. u = 0 and u = 1 give the waypoints exactly.
  Vec3 SegmentPoint(size_t segment, float u) const;

 private:
  std::vector<Vec3> points_;
  std::vector<float> cumulative_;  // arc length at each sample, SegmentCount() * resolution_ + 1
  int resolution_ = 1;
};

}  // namespace lb
