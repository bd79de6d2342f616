// Plain descriptions of what a PhysicsWorld simulates: shapes, materials, bodies, and the events
// and ray hits it reports back. Nothing here knows about the physics library behind the world.
//
// Rules:
// - Units are the game's scene units and seconds; rotations are quaternions (engine/core/math.h).
// - A body's pose is the pose of its own origin (the origin its shape was described in), not of
//   its centre of mass; the world converts.
// - Materials combine by multiplying the two bodies' friction and restitution (a ball of friction
//   0.2 on a lane of friction 0.2 slides with 0.04); rolling friction combines as each body's
//   rolling friction times the other's friction, added.
// - Triangle meshes may only be static. Convex hulls and lathes get exact mass properties (uniform
//   density), other shapes the library's own (exact for spheres and boxes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/body_id.h"

namespace lb::physics {

enum class BodyType { kStatic, kKinematic, kDynamic };

// How AddForce / AddTorque act: over the next step or at once, with or without the body's mass.
enum class ForceMode {
  kForce,           // acts over the next Step: velocity change = value x step / mass (or inertia)
  kAcceleration,    // acts over the next Step, mass ignored: velocity change = value x step
  kImpulse,         // at once: velocity change = value / mass (or through the inverse inertia)
  kVelocityChange,  // at once, mass ignored
};

struct PhysicsMaterial {
  float friction = 0.5f;
  float restitution = 0.0f;
  float rolling_friction = 0.0f;
};

struct SphereShape {
  float radius = 0.5f;
};
struct BoxShape {
  Vec3 half_extents{0.5f};
};
// A capsule along its local y axis; `height` is the distance between the two cap centres.
struct CapsuleShape {
  float radius = 0.5f;
  float height = 1.0f;
};
// The convex hull of the points (interior points are allowed and dropped).
struct ConvexHullShape {
  std::vector<Vec3> points;
};
// Static only. Triangles are index triples into `vertices`.
struct TriangleMeshShape {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};
struct CompoundChild;
struct CompoundShape {
  std::vector<CompoundChild> children;
};
// A convex solid of revolution about the local y axis: the convex hull of the `outline`'s
// (radius, height) points, each turned into a ring of `segments` points starting on +x. It collides
// exactly as that ConvexHullShape would, but finding its farthest point costs one look per ring
// instead of one per point. Radii must be non-negative; a radius of 0 is a single point (a tip).
struct LatheShape {
  std::vector<Vec2> outline;
  int segments = 12;
};

using Shape = std::variant<SphereShape, BoxShape, CapsuleShape, ConvexHullShape, CompoundShape,
                           TriangleMeshShape, LatheShape>;

struct CompoundChild {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Shape shape;
};

struct AxisLocks {
  bool x = false;
  bool y = false;
  bool z = false;

  static AxisLocks All() { return {true, true, true}; }
  static AxisLocks None() { return {}; }
  bool Any() const { return x || y || z; }
  friend bool operator==(const AxisLocks&, const AxisLocks&) = default;
};

struct BodyDesc {
  BodyType type = BodyType::kDynamic;
  Shape shape = SphereShape{};
  float mass = 1.0f;  // dynamic bodies only; must be > 0
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  PhysicsMaterial material;
  // A trigger takes part in no collision response and no ray cast; it reports enter and exit.
  bool is_trigger = false;
  bool use_gravity = true;
  float linear_damping = 0.0f;   // fraction of velocity lost per second, in [0, 1]
  float angular_damping = 0.0f;  // the same for the angular velocity
  // The centre of mass in the body's own frame; unset means the shape's (a hull's is computed).
  // The inertia is moved to it by the parallel-axis rule.
  std::optional<Vec3> center_of_mass;
  AxisLocks rotation_locks;
  AxisLocks position_locks;
  // Continuous collision: above this speed per sub-step (units moved), sweep a sphere of this
  // radius. 0 switches it off.
  float ccd_motion_threshold = 0.0f;
  float ccd_swept_sphere_radius = 0.0f;
  // Speeds below which a body may fall asleep (units/s and rad/s), after staying below both for
  // `sleep_delay` seconds (positive).
  float sleep_linear_threshold = 0.8f;
  float sleep_angular_threshold = 1.0f;
  float sleep_delay = 2.0f;
  // A dynamic body created asleep stays still until something touches it or it is woken.
  bool start_asleep = false;
  bool enabled = true;
  uint64_t user_value = 0;
  std::string tag;
};

// Two bodies that began (or ended) touching during the last Step. `a` has the smaller index.
// `normal` points from b towards a; `point` is on b's surface. An end event carries the last
// touch's point and normal.
struct ContactEvent {
  BodyId a;
  BodyId b;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float impulse = 0.0f;
};

// A body that entered or left a trigger during the last Step.
struct TriggerEvent {
  BodyId trigger;
  BodyId other;
};

struct RayHit {
  BodyId body;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // unit length, facing the ray's origin
  float distance = 0.0f;
};

// Which bodies a ray cast skips besides triggers and disabled bodies.
struct RayFilter {
  BodyId ignore;           // one body to skip (e.g. the ball casting its own aim line)
  std::string ignore_tag;  // skip bodies with this tag, unless empty
  std::string only_tag;    // hit only bodies with this tag, unless empty
};

}  // namespace lb::physics
