// Mass properties of a solid of uniform density: volume, centre of mass and inertia.
//
// Used for convex hulls, whose inertia the physics library only guesses from a bounding box, and
// for moving an inertia to another centre of mass. Inertia tensors are per unit of mass, so a body
// whose mass changes keeps its shape's distribution.
#pragma once

#include <glm/mat3x3.hpp>
#include <vector>

#include "engine/core/math.h"

namespace lb::physics {

struct MassProperties {
  float volume = 0.0f;
  Vec3 center_of_mass{0.0f};
  glm::mat3 inertia_per_mass{0.0f};  // about the centre of mass, in the shape's frame
};

// The closed surface given by triangles (index triples, consistently wound, either way round).
// A surface that encloses no volume answers volume 0.
MassProperties ComputeMeshMassProperties(const std::vector<Vec3>& vertices,
                                         const std::vector<uint32_t>& triangle_indices);

// The inertia (per unit mass) about `point`, given the inertia about the centre of mass.
glm::mat3 ShiftInertia(const glm::mat3& inertia_at_com, const Vec3& com, const Vec3& point);

// Principal moments and axes of a symmetric inertia tensor: inertia = R diag(moments) R^T, R a
// rotation.
struct PrincipalAxes {
  Vec3 moments{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
PrincipalAxes Diagonalize(const glm::mat3& inertia);

}  // namespace lb::physics
