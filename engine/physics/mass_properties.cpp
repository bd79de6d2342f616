#include "engine/physics/mass_properties.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace lb::physics {

MassProperties ComputeMeshMassProperties(const std::vector<Vec3>& vertices,
                                         const std::vector<uint32_t>& triangle_indices) {
  // Sum signed tetrahedra from the origin to each triangle. With density 1 each tetrahedron
  // (0, a, b, c) of det = a . (b x c) has volume det / 6, first moment det (a + b + c) / 24 and
  // second moment det (a a^T + b b^T + c c^T + s s^T) / 120 with s = a + b + c.
  double volume = 0.0;
  glm::dvec3 first(0.0);
  glm::dmat3 second(0.0);
  for (size_t i = 0; i + 2 < triangle_indices.size(); i += 3) {
    if (triangle_indices[i] >= vertices.size() || triangle_indices[i + 1] >= vertices.size() ||
        triangle_indices[i + 2] >= vertices.size()) {
      continue;
    }
    const glm::dvec3 a(vertices[triangle_indices[i]]);
    const glm::dvec3 b(vertices[triangle_indices[i + 1]]);
    const glm::dvec3 c(vertices[triangle_indices[i + 2]]);
    const double det = glm::dot(a, glm::cross(b, c));
    const glm::dvec3 s = a + b + c;
    volume += det / 6.0;
    first += det * s / 24.0;
    second += (det / 120.0) * (glm::outerProduct(a, a) + glm::outerProduct(b, b) +
                               glm::outerProduct(c, c) + glm::outerProduct(s, s));
  }
  MassProperties out;
  if (volume < 0.0) {  // wound inside out: every term has the opposite sign
    volume = -volume;
    first = -first;
    second = -second;
  }
  if (volume < 1e-12) return out;
  const glm::dvec3 com = first / volume;
  const glm::dmat3 second_at_com = second / volume - glm::outerProduct(com, com);
  const double trace = second_at_com[0][0] + second_at_com[1][1] + second_at_com[2][2];
  const glm::dmat3 inertia = glm::dmat3(trace) - second_at_com;
  out.volume = static_cast<float>(volume);
  out.center_of_mass = Vec3(com);
  out.inertia_per_mass = glm::mat3(inertia);
  return out;
}

glm::mat3 ShiftInertia(const glm::mat3& inertia_at_com, const Vec3& com, const Vec3& point) {
  const Vec3 d = point - com;
  return inertia_at_com + (glm::mat3(glm::dot(d, d)) - glm::outerProduct(d, d));
}

PrincipalAxes Diagonalize(const glm::mat3& inertia) {
  // Cyclic Jacobi rotations on a symmetric 3x3 matrix; R collects the rotations (columns are the
  // principal axes).
  glm::dmat3 a(inertia);
  glm::dmat3 r(1.0);
  for (int sweep = 0; sweep < 32; ++sweep) {
    const double off = a[1][0] * a[1][0] + a[2][0] * a[2][0] + a[2][1] * a[2][1];
    if (off < 1e-24) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        const double apq = a[q][p];
        if (std::abs(apq) < 1e-30) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * apq);
        const double t =
            (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1.0 / std::sqrt(t * t + 1.0);
        const double s = t * c;
        glm::dmat3 j(1.0);
        j[p][p] = c;
        j[q][q] = c;
        j[q][p] = s;   // row p, column q
        j[p][q] = -s;  // row q, column p
        a = glm::transpose(j) * a * j;
        r = r * j;
      }
    }
  }
  if (glm::determinant(r) < 0.0) r[2] = -r[2];
  PrincipalAxes out;
  out.moments =
      Vec3(static_cast<float>(a[0][0]), static_cast<float>(a[1][1]), static_cast<float>(a[2][2]));
  out.rotation = glm::normalize(glm::quat_cast(glm::mat3(r)));
  return out;
}

}  // namespace lb::physics
