/*
 * Maps a fraction of arc length onto a spline through the waypoints. The constructor merges
 * near-equal points, then samples SegmentPoint to fill cumulative_, where index segment *
 * resolution_ + i is sample i of that segment. PointAt searches that table for a distance and
 * turns the fractional index back into a segment and a u for SegmentPoint.
 */
#include "engine/tween/catmull_rom_path.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lb {
namespace {

// Knot spacing of the centripetal spline: the square root of the chord length, never zero.
float KnotStep(const Vec3& a, const Vec3& b) {
  // The floor keeps the knots strictly increasing, because Blend divides by their differences.
  return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

// The weights sum to 1, but t may lie outside ta to tb: a1 and a3 extrapolate.
Vec3 Blend(const Vec3& a, const Vec3& b, float ta, float tb, float t) {
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vec3> waypoints, int resolution)
    : resolution_(std::max(resolution, 1)) {
  for (const Vec3& p : waypoints) {
    if (points_.empty() || glm::length(p - points_.back()) > 1e-6f) points_.push_back(p);
  }
  const size_t segments = SegmentCount();
  cumulative_.reserve(segments * static_cast<size_t>(resolution_) + 1);
  cumulative_.push_back(0.0f);
  for (size_t s = 0; s < segments; ++s) {
    Vec3 previous = points_[s];
    for (int i = 1; i <= resolution_; ++i) {
      const Vec3 p = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(resolution_));
      cumulative_.push_back(cumulative_.back() + glm::length(p - previous));
      previous = p;
    }
  }
}

Vec3 CatmullRomPath::SegmentPoint(size_t segment, float u) const {
  if (points_.empty()) return Vec3(0.0f);
  if (points_.size() == 1) return points_[0];
  segment = std::min(segment, points_.size() - 2);
  const Vec3& p1 = points_[segment];
  const Vec3& p2 = points_[segment + 1];
  if (u <= 0.0f) return p1;
  if (u >= 1.0f) return p2;
  const Vec3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
  const Vec3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2 * 2.0f - p1;

  // Barry and Goldman's pyramidal form of the Catmull-Rom segment between p1 and p2.
  const float t0 = 0.0f;
  const float t1 = t0 + KnotStep(p0, p1);
  const float t2 = t1 + KnotStep(p1, p2);
  const float t3 = t2 + KnotStep(p2, p3);
  const float t = t1 + u * (t2 - t1);
  const Vec3 a1 = Blend(p0, p1, t0, t1, t);
  const Vec3 a2 = Blend(p1, p2, t1, t2, t);
  const Vec3 a3 = Blend(p2, p3, t2, t3, t);
  const Vec3 b1 = Blend(a1, a2, t0, t2, t);
  const Vec3 b2 = Blend(a2, a3, t1, t3, t);
  return Blend(b1, b2, t1, t2, t);
}

Vec3 CatmullRomPath::PointAt(float f) const {
  if (points_.empty()) return Vec3(0.0f);
  // Written as a negation so that NaN also gives the first waypoint.
  if (!(f > 0.0f) || points_.size() == 1) return points_.front();
  if (f >= 1.0f) return points_.back();
  const float distance = f * Length();
  // The first sample whose arc length reaches the distance; the one before it starts the chord.
  const auto it = std::lower_bound(cumulative_.begin() + 1, cumulative_.end(), distance);
  // Searching from index 1 keeps hi at least 1, so lo is a valid index; the min keeps hi inside
  // the table.
  const size_t hi = std::min(static_cast<size_t>(it - cumulative_.begin()), cumulative_.size() - 1);
  const size_t lo = hi - 1;
  const float chord = cumulative_[hi] - cumulative_[lo];
  const float within = chord > 0.0f ? (distance - cumulative_[lo]) / chord : 0.0f;
  const float sample = static_cast<float>(lo) + within;
  const float res = static_cast<float>(resolution_);
  // With resolution 4, halfway between samples 5 and 6 gives sample 5.5, so segment 1 and u = 1.5
  // / 4 = 0.375.
  const size_t segment = std::min(static_cast<size_t>(sample / res), SegmentCount() - 1);
  const float u = (sample - static_cast<float>(segment) * res) / res;
  return SegmentPoint(segment, u);
}

}  // namespace lb
