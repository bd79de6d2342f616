// The physics components: colliders and rigid bodies on game objects, the game's view of the
// PhysicsWorld.
//
// Rules:
// - A Collider gives its object a body: dynamic when the object also has a RigidBody, static
//   otherwise. The body is made when the collider is first enabled and destroyed with it; a
//   disabled collider's body takes part in nothing. One collider per object (use a compound shape
//   for more); colliders ignore the object's scale.
// - The object's Transform and its body stay in step: before each physics step a pose changed by
//   game code teleports the body (velocities kept); after it, moving bodies write their pose back.
// - A trigger reports enter and exit to the components of both objects; contacts that begin report
//   OnCollisionEnter to both. Pointer picking (the camera ray) sees every collider marked pickable,
//   triggers included; physics ray casts see only solid, enabled colliders.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/physics/body_id.h"
#include "engine/physics/physics_types.h"

namespace lb {

class RigidBody;

class Collider : public Component {
 public:
  explicit Collider(physics::Shape shape) : shape_(std::move(shape)) {}

  const physics::Shape& shape() const { return shape_; }
  // The shape's centre relative to the object (applied before the body is made).
  Vec3 center{0.0f};
  physics::PhysicsMaterial material{};
  bool isTrigger = false;
  bool pickable = true;

  physics::BodyId body() const { return body_; }
  RigidBody* attachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  physics::Shape shape_;
  physics::BodyId body_;
};

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float r = 0.5f) : Collider(physics::SphereShape{r}), radius(r) {}
  float radius;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const Vec3& s = Vec3(1.0f))
      : Collider(physics::BoxShape{s * 0.5f}), size(s) {}
  Vec3 size;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider(float radius, float height) : Collider(physics::CapsuleShape{radius, height}) {}
};

// A convex hull, a compound or a static triangle mesh.
class MeshCollider : public Collider {
 public:
  explicit MeshCollider(physics::Shape shape) : Collider(std::move(shape)) {}
};

// How a RigidBody's force or torque acts (see physics::ForceMode).
using ForceMode = physics::ForceMode;

class RigidBody : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool useGravity() const { return use_gravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool on);
  // Locks rotation about world x, y and z.
  void SetRotationLocks(physics::AxisLocks locks);
  physics::AxisLocks rotationLocks() const { return rotation_locks_; }
  void FreezeRotation(bool frozen) {
    SetRotationLocks(frozen ? physics::AxisLocks::All() : physics::AxisLocks::None());
  }
  void SetDamping(float linear, float angular);
  // Continuous collision for a fast body.
  void SetContinuousCollision(float motion_threshold, float swept_sphere_radius);
  // The centre of mass in the object's frame (unset: the shape's own).
  std::optional<Vec3> centerOfMass;
  bool startAsleep = false;
  float sleepLinearThreshold = 0.8f;
  float sleepAngularThreshold = 1.0f;
  float sleepDelay = 2.0f;  // seconds below both thresholds before it sleeps

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // rad/s
  void SetAngularVelocity(const Vec3& w);
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::kForce);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::kForce);
  void WakeUp();
  void Sleep();
  bool IsSleeping() const;

  physics::BodyId body() const;

 private:
  friend class PhysicsSystem;
  float mass_ = 1.0f;
  bool use_gravity_ = true;
  bool kinematic_ = false;
  physics::AxisLocks rotation_locks_{};
  float linear_damping_ = 0.0f;
  float angular_damping_ = 0.0f;
  float ccd_threshold_ = 0.0f;
  float ccd_radius_ = 0.0f;
};

}  // namespace lb
