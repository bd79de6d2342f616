// Builds the Bullet collision shape behind one body from a plain Shape description, and works out
// where the body's centre of mass and principal axes lie. Internal to engine/physics.
//
// Bullet puts a rigid body's origin at its centre of mass with the principal axes as its frame;
// bodies in the game keep their own origin (a pin stands on its base). MassFrame is the pose of
// the centre-of-mass frame in the body's own frame; shapes are built already moved into it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

class btCollisionShape;
class btStridingMeshInterface;

namespace lb::physics {

struct MassFrame {
  Vec3 center{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 inertia_per_mass{0.0f};  // principal moments; zero for static and kinematic bodies
};

// Owns every Bullet object of one shape tree.
class ShapeHolder {
 public:
  ShapeHolder();
  ~ShapeHolder();
  ShapeHolder(const ShapeHolder&) = delete;
  ShapeHolder& operator=(const ShapeHolder&) = delete;

  btCollisionShape* root() const { return root_; }

 private:
  friend std::string BuildShape(const Shape& shape, bool dynamic,
                                const std::optional<Vec3>& center_override, ShapeHolder& out,
                                MassFrame& frame);
  friend btCollisionShape* BuildNode(const Shape& shape, const MassFrame* move_into,
                                     ShapeHolder& out, std::string& error);

  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btStridingMeshInterface>> meshes_;
  std::vector<std::vector<float>> vertex_data_;
  std::vector<std::vector<int>> index_data_;
  btCollisionShape* root_ = nullptr;
};

// Builds `shape` into `out` and fills `frame` (for dynamic bodies). Answers an error message, or
// an empty string on success.
std::string BuildShape(const Shape& shape, bool dynamic, const std::optional<Vec3>& center_override,
                       ShapeHolder& out, MassFrame& frame);

// The points of a lathe's rings (a ring of radius 0 is one point), or an empty list with an error
// for a bad outline.
std::vector<Vec3> LathePoints(const LatheShape& lathe, std::string* error = nullptr);

// The triangles of the convex hull of `points` (outward winding) over the returned vertices.
struct HullMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};
HullMesh ComputeConvexHull(const std::vector<Vec3>& points);

}  // namespace lb::physics
