// The rigid-body world: bodies, colliders, triggers, contact events and ray casts, on Bullet.
//
// Rules:
// - Step(fixed_dt) advances the world by one game fixed step (default 0.02 s) in equal sub-steps
//   no longer than Settings::max_sub_step (0.01 s gives exactly two). Forces given in kForce or
//   kAcceleration mode act over the whole of the next Step, whatever the sub-steps: a force F on
//   mass m changes the velocity by exactly F x fixed_dt / m.
// - Deterministic: the same bodies created in the same order and the same calls give bit-identical
//   results. Event lists are sorted by body index.
// - A touch is a contact the solver pushed on (applied impulse above zero); contacts reported at a
//   small distance do not count. Contact events list the pairs that began or ended touching during
//   the last Step (a touch that begins and ends inside one Step still begins). A trigger reports
//   the bodies whose shapes began or stopped overlapping it.
// - A disabled body takes no part in collisions, triggers or ray casts, and keeps its pose and
//   velocities for when it is enabled again. Disabling or destroying a body drops its touches
//   without end events.
// - Sleeping is on: resting bodies fall asleep after their sleep delay (2 s unless set) below
//   their thresholds and wake when touched, pushed, moved or woken.
// - Calls given a stale or null BodyId do nothing and answer defaults.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/body_id.h"
#include "engine/physics/physics_types.h"

namespace lb::physics {

class PhysicsWorld {
 public:
  struct Settings {
    // About 196 units/s^2: a ball of radius 2.5 is 8.5 in across, so a unit is about 4.3 cm.
    Vec3 gravity{0.0f, -196.0f, 0.0f};
    float max_sub_step = 0.01f;
    int solver_iterations = 10;
  };

  PhysicsWorld();
  explicit PhysicsWorld(const Settings& settings);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(float fixed_dt);
  // Sub-steps the last Step took, and the game time simulated so far.
  int LastSubSteps() const;
  double SimulatedTime() const;

  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);

  // Creates a body; answers a null id (and logs why) for a description that cannot be built: a
  // non-positive mass of a dynamic body, an empty hull, a dynamic or kinematic triangle mesh, a
  // non-finite pose.
  BodyId CreateBody(const BodyDesc& desc);
  void DestroyBody(BodyId id);
  bool IsValid(BodyId id) const;
  size_t BodyCount() const;
  // Live bodies in index order.
  std::vector<BodyId> Bodies() const;

  // Pose of the body's own origin.
  Vec3 Position(BodyId id) const;
  Quat Rotation(BodyId id) const;
  // Moves the body there at once (a teleport: nothing is swept on the way). With
  // `clear_velocities`, it also stops. Wakes a dynamic body.
  void SetPose(BodyId id, const Vec3& position, const Quat& rotation,
               bool clear_velocities = false);
  void SetPosition(BodyId id, const Vec3& position);
  void SetRotation(BodyId id, const Quat& rotation);
  // The centre of mass in world coordinates.
  Vec3 WorldCenterOfMass(BodyId id) const;

  Vec3 LinearVelocity(BodyId id) const;
  Vec3 AngularVelocity(BodyId id) const;  // rad/s, world axes
  void SetLinearVelocity(BodyId id, const Vec3& v);
  void SetAngularVelocity(BodyId id, const Vec3& w);

  // Through the centre of mass. Wakes the body. Locked axes take nothing.
  void AddForce(BodyId id, const Vec3& force, ForceMode mode = ForceMode::kForce);
  // World axes; torque and angular impulse act through the world inverse inertia tensor.
  void AddTorque(BodyId id, const Vec3& torque, ForceMode mode = ForceMode::kForce);

  BodyType Type(BodyId id) const;
  // Switches between dynamic and kinematic (static bodies stay static).
  void SetKinematic(BodyId id, bool kinematic);
  float Mass(BodyId id) const;  // 0 for static and kinematic bodies
  // Keeps the shape's inertia per unit of mass. A non-positive or non-finite mass is refused.
  void SetMass(BodyId id, float mass);
  // Principal moments of inertia about the centre of mass.
  Vec3 LocalInertia(BodyId id) const;

  bool UsesGravity(BodyId id) const;
  void SetUseGravity(BodyId id, bool use_gravity);

  // Locks are world axes. Locking rotation also stops the turning about the locked axes, so a
  // locked body keeps its orientation; unlocking leaves the velocities alone.
  AxisLocks RotationLocks(BodyId id) const;
  void SetRotationLocks(BodyId id, AxisLocks locks);
  AxisLocks PositionLocks(BodyId id) const;
  void SetPositionLocks(BodyId id, AxisLocks locks);

  void SetDamping(BodyId id, float linear, float angular);
  void SetContinuousCollision(BodyId id, float motion_threshold, float swept_sphere_radius);
  void SetSleepThresholds(BodyId id, float linear, float angular);
  // How long a body must stay below its thresholds before it sleeps; non-positive or non-finite
  // values are refused.
  void SetSleepDelay(BodyId id, float seconds);
  float SleepDelay(BodyId id) const;

  void WakeUp(BodyId id);
  void PutToSleep(BodyId id);
  bool IsSleeping(BodyId id) const;

  bool IsEnabled(BodyId id) const;
  void SetEnabled(BodyId id, bool enabled);
  bool IsTrigger(BodyId id) const;

  PhysicsMaterial Material(BodyId id) const;
  void SetMaterial(BodyId id, const PhysicsMaterial& material);

  uint64_t UserValue(BodyId id) const;
  void SetUserValue(BodyId id, uint64_t value);
  const std::string& Tag(BodyId id) const;
  void SetTag(BodyId id, std::string tag);

  // Events of the last Step, sorted by (a, b) or (trigger, other) index.
  const std::vector<ContactEvent>& ContactsBegan() const;
  const std::vector<ContactEvent>& ContactsEnded() const;
  const std::vector<TriggerEvent>& TriggersEntered() const;
  const std::vector<TriggerEvent>& TriggersExited() const;
  // Pairs touching at the end of the last Step (a has the smaller index).
  bool AreTouching(BodyId a, BodyId b) const;

  // The closest hit along `direction` (normalised here) within `max_distance`, skipping triggers,
  // disabled bodies and what the filter names. A zero direction or a non-positive distance hits
  // nothing.
  std::optional<RayHit> RayCast(const Vec3& origin, const Vec3& direction, float max_distance,
                                const RayFilter& filter = {}) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lb::physics
