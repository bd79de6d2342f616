// PhysicsSystem: the engine system that owns the PhysicsWorld, steps it once per fixed step, keeps
// bodies and transforms in step, sends contact and trigger callbacks, and answers ray casts and
// pointer picks for the rest of the engine. See physics_components.h for the rules.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/scoped_current.h"
#include "engine/object/ref.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/engine_system.h"

namespace lb {

class Collider;
class GameObject;

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
};

// Current() is the most recently made physics system that still exists, or null.
class PhysicsSystem : public EngineSystem, public ScopedCurrent<PhysicsSystem> {
 public:
  explicit PhysicsSystem(const physics::PhysicsWorld::Settings& settings = {});

  static PhysicsSystem* Current() { return CurrentOrNull(); }

  physics::PhysicsWorld& world() { return world_; }

  // Closest solid, enabled collider along the ray (ignoring `ignore`).
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                    const Collider* ignore = nullptr) const;
  // Closest pickable collider (triggers included) along the ray, for pointer presses.
  GameObject* Pick(const Vec3& origin, const Vec3& direction, float max_distance = 10000.0f) const;

  void OnFixedStep(float step) override;

  // Used by the components. A collider's body is made at the next physics step or query, so the
  // fields set right after AddComponent (trigger, material, centre, the rigid body) count.
  void QueueCreate(Collider& collider);
  void CreateBody(Collider& collider);
  void DestroyBody(Collider& collider);
  Collider* ColliderOf(physics::BodyId body) const;

 private:
  struct Synced {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void FlushPending() const;
  void PushTransforms();
  void PullTransforms();
  void Dispatch();

  physics::PhysicsWorld world_;
  std::unordered_map<uint64_t, Synced> synced_;  // by body id (packed)
  mutable std::vector<Ref<Collider>> pending_;
};

// Shorthand for game code.
namespace physics_query {
std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                  const Collider* ignore = nullptr);
}

}  // namespace lb
