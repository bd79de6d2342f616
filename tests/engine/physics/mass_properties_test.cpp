/*
 * Checks volume, centre of mass and inertia of closed triangle meshes against textbook solids.
 * Points go through ComputeConvexHull, and the hull's vertices and indices then go to
 * ComputeMeshMassProperties. Its result is per unit mass, so the expected values carry no mass
 * factor. ShiftInertia and Diagonalize are tested on tensors whose answers are known in advance.
 */
#include "engine/physics/mass_properties.h"

#include <gtest/gtest.h>

#include "engine/physics/bullet_shapes.h"

namespace lb::physics {
namespace {

std::vector<Vec3> BoxCorners(Vec3 lo, Vec3 hi) {
  std::vector<Vec3> out;
  for (int i = 0; i < 8; ++i) {
    // The low three bits of i pick the x, y and z side: i = 5 (binary 101) gives hi.x, lo.y, hi.z.
    out.emplace_back(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
  }
  return out;
}

TEST(MassProperties, HullOfABoxMatchesTheBoxFormulas) {
  // An off-centre 2 x 4 x 6 box, with interior points that the hull drops.
  std::vector<Vec3> points = BoxCorners(Vec3(1, 2, 3), Vec3(3, 6, 9));
  points.emplace_back(2, 4, 6);
  const HullMesh hull = ComputeConvexHull(points);
  EXPECT_EQ(hull.vertices.size(), 8u);
  const MassProperties p = ComputeMeshMassProperties(hull.vertices, hull.indices);
  EXPECT_NEAR(p.volume, 48.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(p.center_of_mass, Vec3(2, 4, 6)), 0.0f, 1e-5f);
  // The box formula with full side lengths: about x, (4² + 6²) / 12 = 4.333.
  EXPECT_NEAR(p.inertia_per_mass[0][0], (16.0f + 36.0f) / 12.0f, 1e-4f);
  EXPECT_NEAR(p.inertia_per_mass[1][1], (4.0f + 36.0f) / 12.0f, 1e-4f);
  EXPECT_NEAR(p.inertia_per_mass[2][2], (4.0f + 16.0f) / 12.0f, 1e-4f);
  EXPECT_NEAR(p.inertia_per_mass[1][0], 0.0f, 1e-4f);

  // Reversed winding gives the same answer.
  std::vector<uint32_t> reversed = hull.indices;
  // Swapping the last two indices of a triangle turns it inside out, which flips the sign of a
  // plain signed volume.
  for (size_t i = 0; i < reversed.size(); i += 3) std::swap(reversed[i + 1], reversed[i + 2]);
  EXPECT_NEAR(ComputeMeshMassProperties(hull.vertices, reversed).volume, 48.0f, 1e-4f);
  EXPECT_EQ(ComputeMeshMassProperties(hull.vertices, {}).volume, 0.0f);
}

TEST(MassProperties, ConeCentreIsAQuarterUpAndShiftAddsTheParallelAxisTerm) {
  std::vector<Vec3> cone{Vec3(0, 4, 0)};
  for (int i = 0; i < 64; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 64.0f;
    cone.emplace_back(std::cos(a), 0.0f, std::sin(a));
  }
  const HullMesh hull = ComputeConvexHull(cone);
  const MassProperties p = ComputeMeshMassProperties(hull.vertices, hull.indices);
  EXPECT_NEAR(p.center_of_mass.y, 1.0f, 1e-3f);
  // The 64-sided base lies just inside the unit circle, so the value falls slightly short of 0.3
  // and the tolerance is wider.
  EXPECT_NEAR(p.inertia_per_mass[1][1], 0.3f, 2e-3f);  // 3/10 r^2 about the axis
  const glm::mat3 shifted = ShiftInertia(p.inertia_per_mass, p.center_of_mass, Vec3(0, 3, 0));
  // The centre is at y = 1 and the new point at y = 3, so axes across y gain 2² = 4 while the y
  // axis gains nothing.
  EXPECT_NEAR(shifted[0][0] - p.inertia_per_mass[0][0], 4.0f, 1e-3f);
  EXPECT_NEAR(shifted[1][1], p.inertia_per_mass[1][1], 1e-5f);
}

TEST(MassProperties, DiagonalizeFindsPrincipalAxesOfARotatedTensor) {
  const Quat r = EulerToQuat(Vec3(20.0f, 35.0f, -10.0f));
  const glm::mat3 rm = glm::mat3_cast(r);
  glm::mat3 d(0.0f);
  d[0][0] = 1.0f;
  d[1][1] = 2.0f;
  d[2][2] = 5.0f;
  const glm::mat3 tensor = rm * d * glm::transpose(rm);
  const PrincipalAxes axes = Diagonalize(tensor);
  const glm::mat3 back = glm::mat3_cast(axes.rotation);
  // The product R·D·Rᵀ is compared instead of the axes, because their order and signs may differ
  // for the same tensor.
  const glm::mat3 rebuilt =
      back *
      glm::mat3(glm::vec3(axes.moments.x, 0, 0), glm::vec3(0, axes.moments.y, 0),
                glm::vec3(0, 0, axes.moments.z)) *
      glm::transpose(back);
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) EXPECT_NEAR(rebuilt[c][row], tensor[c][row], 1e-4f);
  }
  // Rotation keeps the trace, so the moments must add up to 1 + 2 + 5.
  EXPECT_NEAR(axes.moments.x + axes.moments.y + axes.moments.z, 8.0f, 1e-4f);
}

}  // namespace
}  // namespace lb::physics
