/*
 * Builds indexed triangle meshes, with positions, normals and uvs, for solids and flat shapes.
 * Triangles a, b, c are ordered so that (b - a) x (c - a) points the way the surface faces, and
 * the normals agree with that; changing the order in one place turns those faces round. The round
 * solids, the disc and the ring repeat their first column of vertices at the full turn, so indices
 * run on without wrapping and, where u follows the angle, it can reach 1 instead of jumping back
 * to 0.
 */
#include "content/art/shape_meshes.h"

#include <algorithm>
#include <cmath>

namespace lb::art {

using render::MeshData;

// Lays out rings + 1 rows of segments + 1 vertices from the bottom pole to the top, then joins
// neighbouring rows with two triangles per cell. The smallest sphere, 3 segments by 2 rings, has
// 12 vertices and 6 triangles.
MeshData MakeSphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData m;
  for (int i = 0; i <= rings; ++i) {
    const float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);  // 0 at the bottom
    const float r = std::sin(phi), y = -std::cos(phi);
    for (int j = 0; j <= segments; ++j) {
      const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 n(-r * std::sin(theta), y, r * std::cos(theta));
      m.positions.push_back(n * radius);
      m.normals.push_back(n);
      m.uvs.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                         static_cast<float>(i) / static_cast<float>(rings));
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      const uint32_t a = i * row + j, b = a + 1, c = a + row + 1, d = a + row;
      // In the bottom row a and b are both the pole, and in the top row c and d are, so the
      // triangle using both would have no area.
      if (i != 0) m.indices.insert(m.indices.end(), {a, c, b});  // no slivers at the poles
      if (i + 1 != static_cast<uint32_t>(rings)) m.indices.insert(m.indices.end(), {a, d, c});
    }
  }
  return m;
}

// Faces don't share vertices, because each corner needs a different normal and uv on each of its
// three faces; that makes 24 vertices and 36 indices.
MeshData MakeBox(const Vec3& size) {
  MeshData m;
  const Vec3 h = size * 0.5f;
  struct Face {
    Vec3 n, u, v;
  };
  // u is the face's right and v its up as seen from outside (u = n x v in this left-handed view);
  // u x v is then -n, so the corners are wound in reverse below to face outwards.
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    const Vec3 centre = f.n * h;
    // The dot product picks the half size along the face's own axis. For size (2, 4, 6), the +x
    // face has its centre at (1, 0, 0), du = (0, 0, 3) and dv = (0, 2, 0).
    const Vec3 du = f.u * glm::dot(glm::abs(f.u), h);
    const Vec3 dv = f.v * glm::dot(glm::abs(f.v), h);
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec3 corners[4] = {centre - du - dv, centre + du - dv, centre + du + dv,
                             centre - du + dv};
    for (int k = 0; k < 4; ++k) {
      m.positions.push_back(corners[k]);
      m.normals.push_back(f.n);
      m.uvs.push_back(uvs[k]);
    }
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  return m;
}

// Turns a profile of (radius, height) points about the y axis. The points must run from bottom to
// top: in the other direction both the normals and the winding face inwards. Fewer than two points
// give an empty mesh.
MeshData MakeLathe(const std::vector<Vec2>& profile, int segments) {
  MeshData m;
  if (profile.size() < 2) return m;
  segments = std::max(segments, 3);
  float lo = profile.front().y, hi = profile.front().y;
  for (const Vec2& p : profile) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  // A profile with no height would divide by zero; a span of 1 gives it v = 0 throughout.
  // Otherwise, heights 2 to 6 put a point at 3 at v = 0.25.
  const float span = hi > lo ? hi - lo : 1.0f;
  const size_t n = profile.size();
  for (size_t i = 0; i < n; ++i) {
    // The slope is taken across both neighbours, or one at the ends, which shades corners
    // smoothly. Repeating a point makes a hard edge, as each copy then takes its slope from its
    // own side.
    const Vec2 prev = profile[i > 0 ? i - 1 : i];
    const Vec2 next = profile[i + 1 < n ? i + 1 : i];
    Vec2 t = next - prev;  // (d radius, d height)
    // Coinciding neighbours have no direction to normalise, so the wall is taken as upright and
    // the normal points straight out.
    if (glm::length(t) < 1e-6f) t = Vec2(0.0f, 1.0f);
    const Vec2 n2 = glm::normalize(Vec2(t.y, -t.x));  // outward in the (radius, height) plane
    const float r = std::max(profile[i].x, 0.0f);
    for (int j = 0; j <= segments; ++j) {
      const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const float s = std::sin(theta), c = std::cos(theta);
      m.positions.emplace_back(-r * s, profile[i].y, r * c);
      m.normals.push_back(glm::normalize(Vec3(-n2.x * s, n2.y, n2.x * c)));
      m.uvs.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                         (profile[i].y - lo) / span);
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(n); ++i) {
    // A point at radius 0 or less collapses its whole ring onto the axis, so the triangle with two
    // corners there is left out. A profile end with a positive radius stays open; end it on the
    // axis to close it.
    const bool bottom_closed = profile[i].x <= 0.0f, top_closed = profile[i + 1].x <= 0.0f;
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      const uint32_t a = i * row + j, b = a + 1, c = a + row + 1, d = a + row;
      if (!bottom_closed) m.indices.insert(m.indices.end(), {a, c, b});
      if (!top_closed) m.indices.insert(m.indices.end(), {a, d, c});
    }
  }
  return m;
}

MeshData MakeRoundedRect(float width, float height, float corner_radius, int corner_segments) {
  corner_segments = std::max(corner_segments, 1);
  const float hw = std::abs(width) * 0.5f, hh = std::abs(height) * 0.5f;
  // Limiting the radius to half the shorter side keeps the corner centres from crossing: a 4 x 2
  // rectangle asked for radius 3 gets 1, and its short ends become half circles.
  const float r = Clamp(corner_radius, 0.0f, std::min(hw, hh));
  MeshData m;
  const auto add = [&](const Vec2& p) {
    m.positions.emplace_back(p.x, p.y, 0.0f);
    m.normals.emplace_back(0.0f, 0.0f, -1.0f);
    m.uvs.emplace_back(hw > 0 ? (p.x + hw) / (2 * hw) : 0.5f,
                       hh > 0 ? (p.y + hh) / (2 * hh) : 0.5f);
  };
  add(Vec2(0.0f));
  // The outline runs clockwise (as seen with x right, y up) so the fan faces -z.
  const Vec2 centres[4] = {
      {hw - r, hh - r}, {hw - r, -hh + r}, {-hw + r, -hh + r}, {-hw + r, hh - r}};
  // Each corner sweeps 90 degrees down from its start, the top right one from straight up to
  // straight right. The next corner starts at the angle where the last ended, so the straight
  // sides appear simply by joining the two.
  const float starts[4] = {90.0f, 0.0f, -90.0f, -180.0f};
  for (int k = 0; k < 4; ++k) {
    for (int s = 0; s <= corner_segments; ++s) {
      const float a = (starts[k] - 90.0f * static_cast<float>(s) / corner_segments) * kDegToRad;
      add(centres[k] + Vec2(std::cos(a), std::sin(a)) * r);
    }
  }
  const uint32_t rim = static_cast<uint32_t>(m.positions.size() - 1);
  // The outline has no repeated end vertex, so the modulo joins the last point back to vertex 1;
  // vertex 0 is the centre.
  for (uint32_t i = 0; i < rim; ++i)
    m.indices.insert(m.indices.end(), {0u, 1 + i, 1 + (i + 1) % rim});
  return m;
}

MeshData MakeDisc(float radius, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  m.positions.emplace_back(0.0f);
  m.normals.push_back(kUp);
  m.uvs.emplace_back(0.5f, 0.5f);
  for (int j = 0; j <= segments; ++j) {
    const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    const float s = std::sin(theta), c = std::cos(theta);
    m.positions.emplace_back(radius * s, 0.0f, radius * c);
    m.normals.push_back(kUp);
    // The uvs are a flat view from above, with +x towards u = 1 and +z towards v = 1, so a picture
    // lies across the disc undistorted.
    m.uvs.emplace_back(0.5f + 0.5f * s, 0.5f + 0.5f * c);
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
    m.indices.insert(m.indices.end(), {0u, 1 + j, 2 + j});
  return m;
}

// The inner radius must be the smaller one, or the triangles face down while the normals still
// point up.
MeshData MakeRing(float inner_radius, float outer_radius, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  for (int j = 0; j <= segments; ++j) {
    const float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    const float s = std::sin(theta), c = std::cos(theta);
    const float u = static_cast<float>(j) / static_cast<float>(segments);
    for (const auto& [r, v] : {std::pair{inner_radius, 0.0f}, std::pair{outer_radius, 1.0f}}) {
      m.positions.emplace_back(r * s, 0.0f, r * c);
      m.normals.push_back(kUp);
      m.uvs.emplace_back(u, v);
    }
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
    // Inner vertices have even indices and outer ones odd. With 3 segments there are 8 vertices,
    // and the last segment uses 4 to 7.
    const uint32_t i0 = 2 * j, o0 = i0 + 1, i1 = i0 + 2, o1 = i0 + 3;
    // Going round increases the angle towards +x from +z; inner-to-outer is radial.
    m.indices.insert(m.indices.end(), {i0, o0, o1, i0, o1, i1});
  }
  return m;
}

}  // namespace lb::art
