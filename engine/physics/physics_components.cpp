/*
 * Forwards component calls to the body in the current PhysicsSystem's world. A RigidBody holds no
 * body id of its own: it looks up the Collider on the same object each time. Property setters
 * store the value first and then apply it to a live body, so settings made before the body exists
 * are picked up when PhysicsSystem creates it. Velocities, forces and sleep calls are not stored;
 * with no live body they do nothing, and the getters answer zero or false.
 */
#include "engine/physics/physics_components.h"

#include "engine/object/game_object.h"
#include "engine/physics/physics_system.h"

namespace lb {
namespace {

// Null when there is no current system, the id is null or the world no longer knows it; callers
// take null to mean there is no body to act on.
physics::PhysicsWorld* WorldOf(physics::BodyId body) {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (system == nullptr || body.IsNull() || !system->world().IsValid(body)) return nullptr;
  return &system->world();
}

}  // namespace

// ---- Collider ------------------------------------------------------------------------------

RigidBody* Collider::attachedRigidbody() const {
  return gameObject().GetComponent<RigidBody>();
}

void Collider::OnEnable() {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (system == nullptr) return;
  // A first enable only queues the body, which is made at the next fixed step or ray cast, so a
  // RigidBody added in between still counts.
  if (body_.IsNull() || !system->world().IsValid(body_)) {
    system->QueueCreate(*this);
  } else {
    system->world().SetEnabled(body_, true);
  }
}

void Collider::OnDisable() {
  // The body stays in the world, so the next OnEnable just switches it on again.
  if (physics::PhysicsWorld* w = WorldOf(body_)) w->SetEnabled(body_, false);
}

void Collider::OnDestroy() {
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->DestroyBody(*this);
}

// ---- RigidBody -----------------------------------------------------------------------------

physics::BodyId RigidBody::body() const {
  const Collider* c = gameObject().GetComponent<Collider>();
  return c != nullptr ? c->body() : physics::BodyId{};
}

void RigidBody::SetMass(float mass) {
  // Zero, negative and NaN masses fail the comparison and become 0.001, so the stored mass is
  // above zero.
  mass_ = mass > 0.0f ? mass : 1e-3f;
  if (auto* w = WorldOf(body())) w->SetMass(body(), mass_);
}

void RigidBody::SetUseGravity(bool on) {
  use_gravity_ = on;
  if (auto* w = WorldOf(body())) w->SetUseGravity(body(), on);
}

void RigidBody::SetKinematic(bool on) {
  kinematic_ = on;
  if (auto* w = WorldOf(body())) w->SetKinematic(body(), on);
}

void RigidBody::SetRotationLocks(physics::AxisLocks locks) {
  rotation_locks_ = locks;
  if (auto* w = WorldOf(body())) w->SetRotationLocks(body(), locks);
}

void RigidBody::SetDamping(float linear, float angular) {
  linear_damping_ = linear;
  angular_damping_ = angular;
  if (auto* w = WorldOf(body())) w->SetDamping(body(), linear, angular);
}

void RigidBody::SetContinuousCollision(float motion_threshold, float swept_sphere_radius) {
  ccd_threshold_ = motion_threshold;
  ccd_radius_ = swept_sphere_radius;
  if (auto* w = WorldOf(body()))
    w->SetContinuousCollision(body(), motion_threshold, swept_sphere_radius);
}

Vec3 RigidBody::velocity() const {
  auto* w = WorldOf(body());
  return w != nullptr ? w->LinearVelocity(body()) : Vec3(0.0f);
}

void RigidBody::SetVelocity(const Vec3& v) {
  if (auto* w = WorldOf(body())) w->SetLinearVelocity(body(), v);
}

Vec3 RigidBody::angularVelocity() const {
  auto* w = WorldOf(body());
  return w != nullptr ? w->AngularVelocity(body()) : Vec3(0.0f);
}

void RigidBody::SetAngularVelocity(const Vec3& v) {
  if (auto* w = WorldOf(body())) w->SetAngularVelocity(body(), v);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
  if (auto* w = WorldOf(body())) w->AddForce(body(), force, mode);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (auto* w = WorldOf(body())) w->AddTorque(body(), torque, mode);
}

void RigidBody::WakeUp() {
  if (auto* w = WorldOf(body())) w->WakeUp(body());
}

void RigidBody::Sleep() {
  if (auto* w = WorldOf(body())) w->PutToSleep(body());
}

bool RigidBody::IsSleeping() const {
  auto* w = WorldOf(body());
  return w != nullptr && w->IsSleeping(body());
}

}  // namespace lb
