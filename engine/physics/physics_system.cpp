/*
 * Keeps colliders and their bodies in the physics world in step, and answers ray queries. Enabled
 * colliders wait in a queue until a fixed step or a ray cast makes their bodies; each body then
 * has an entry in synced_, holding the pose on which transform and body last agreed. A fixed step
 * pushes changed transforms in, steps the world, pulls moved bodies out and then sends contact and
 * trigger callbacks. Raycast asks the physics world, while Pick tests the collider components
 * directly against spheres and boxes.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/bullet_shapes.h"
#include "engine/physics/physics_components.h"

namespace lb {
namespace {

// q and -q are the same rotation, hence the absolute value. The dot product is the cosine of half
// the angle between them, so the limit lets through a turn of about 0.05 degrees.
bool SamePose(const Vec3& a, const Quat& qa, const Vec3& b, const Quat& qb) {
  return glm::length(a - b) < 1e-5f && std::abs(glm::dot(qa, qb)) > 1.0f - 1e-7f;
}

struct Box {
  Vec3 center{0.0f};
  Vec3 half{0.0f};
};

void Grow(Box& box, bool& any, const Vec3& lo, const Vec3& hi) {
  // The first range replaces the box, because a default Box is a point at the origin and would
  // pull the origin into the bounds. After that the box is widened: 1..3 (centre 2, half 1) grown
  // by 5 becomes 1..5 (centre 3, half 2).
  if (!any) {
    box.center = (lo + hi) * 0.5f;
    box.half = (hi - lo) * 0.5f;
    any = true;
    return;
  }
  const Vec3 bl = glm::min(box.center - box.half, lo);
  const Vec3 bh = glm::max(box.center + box.half, hi);
  box.center = (bl + bh) * 0.5f;
  box.half = (bh - bl) * 0.5f;
}

// A box around the shape in its own frame (spheres are handled exactly elsewhere).
Box LocalBounds(const physics::Shape& shape) {
  // A shape without points or children leaves this as a zero-size box at the origin.
  Box box;
  bool any = false;
  std::visit(
      [&](const auto& s) {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, physics::SphereShape>) {
          Grow(box, any, Vec3(-s.radius), Vec3(s.radius));
        } else if constexpr (std::is_same_v<S, physics::BoxShape>) {
          Grow(box, any, -s.half_extents, s.half_extents);
        } else if constexpr (std::is_same_v<S, physics::CapsuleShape>) {
          // The height excludes the round caps: radius 0.5 and height 1 reach from y = -1 to y =
          // 1.
          Grow(box, any, Vec3(-s.radius, -s.height * 0.5f - s.radius, -s.radius),
               Vec3(s.radius, s.height * 0.5f + s.radius, s.radius));
        } else if constexpr (std::is_same_v<S, physics::ConvexHullShape>) {
          for (const Vec3& p : s.points) Grow(box, any, p, p);
        } else if constexpr (std::is_same_v<S, physics::LatheShape>) {
          for (const Vec3& p : physics::LathePoints(s)) Grow(box, any, p, p);
        } else if constexpr (std::is_same_v<S, physics::TriangleMeshShape>) {
          for (const Vec3& p : s.vertices) Grow(box, any, p, p);
        } else if constexpr (std::is_same_v<S, physics::CompoundShape>) {
          for (const physics::CompoundChild& child : s.children) {
            const Box cb = LocalBounds(child.shape);
            // Corners of the child's box in the parent frame.
            for (int i = 0; i < 8; ++i) {
              // Taking all eight corners keeps a rotated child enclosed, though the result can be
              // looser than the child itself.
              const Vec3 p = child.position + child.rotation * BoxCorner(cb.center, cb.half, i);
              Grow(box, any, p, p);
            }
          }
        }
      },
      shape);
  return box;
}

// Distance along a unit ray to a box in its own frame, or -1.
float RayBox(const Vec3& origin, const Vec3& dir, const Box& box) {
  // Starting at 0 rejects boxes behind the origin and makes a ray that starts inside answer 0.
  float t_min = 0.0f;
  float t_max = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    const float lo = box.center[i] - box.half[i];
    const float hi = box.center[i] + box.half[i];
    // A ray parallel to this pair of faces never crosses them, and dividing by a near-zero
    // component would be meaningless; it misses unless it starts between them.
    if (std::abs(dir[i]) < 1e-8f) {
      if (origin[i] < lo || origin[i] > hi) return -1.0f;
      continue;
    }
    float t1 = (lo - origin[i]) / dir[i];
    float t2 = (hi - origin[i]) / dir[i];
    if (t1 > t2) std::swap(t1, t2);
    t_min = std::max(t_min, t1);
    t_max = std::min(t_max, t2);
    // The ray is inside the box only where the three intervals overlap. From x = -3 along +x, a
    // box of half size 1 at the origin gives 2..4 on x, so the answer is 2.
    if (t_min > t_max) return -1.0f;
  }
  return t_min;
}

// Needs a unit `dir`, since the quadratic is solved with a leading coefficient of 1. From 3 away,
// aimed at the centre of a sphere of radius 1: b = -3, c = 8, disc = 1, so t = 2.
float RaySphere(const Vec3& origin, const Vec3& dir, const Vec3& centre, float radius) {
  const Vec3 oc = origin - centre;
  const float b = glm::dot(oc, dir);
  const float c = glm::dot(oc, oc) - radius * radius;
  const float disc = b * b - c;
  if (disc < 0.0f) return -1.0f;
  const float s = std::sqrt(disc);
  float t = -b - s;
  // The near crossing lies behind a ray that starts inside, so the far one is taken; only when
  // both are behind is it a miss.
  if (t < 0.0f) t = -b + s;
  return t < 0.0f ? -1.0f : t;
}

}  // namespace

PhysicsSystem::PhysicsSystem(const physics::PhysicsWorld::Settings& settings) : world_(settings) {}

void PhysicsSystem::CreateBody(Collider& collider) {
  GameObject& object = collider.gameObject();
  physics::BodyDesc desc;
  // An offset collider becomes a compound with one child, so the body's origin stays at the
  // object's and the pose sync needs no correction.
  if (glm::length(collider.center) > 0.0f) {
    physics::CompoundShape compound;
    compound.children.push_back({collider.center, Quat(1, 0, 0, 0), collider.shape()});
    desc.shape = compound;
  } else {
    desc.shape = collider.shape();
  }
  desc.position = object.transform().position();
  desc.rotation = object.transform().rotation();
  desc.material = collider.material;
  desc.is_trigger = collider.isTrigger;
  // ColliderOf turns this value back into the collider, so it must stay the collider's packed id.
  desc.user_value = collider.id().Packed();
  desc.tag = object.tag();
  if (const RigidBody* rb = object.GetComponent<RigidBody>()) {
    desc.type = rb->kinematic_ ? physics::BodyType::kKinematic : physics::BodyType::kDynamic;
    desc.mass = rb->mass_;
    desc.use_gravity = rb->use_gravity_;
    desc.rotation_locks = rb->rotation_locks_;
    desc.linear_damping = rb->linear_damping_;
    desc.angular_damping = rb->angular_damping_;
    desc.ccd_motion_threshold = rb->ccd_threshold_;
    desc.ccd_swept_sphere_radius = rb->ccd_radius_;
    desc.center_of_mass = rb->centerOfMass;
    desc.start_asleep = rb->startAsleep;
    desc.sleep_linear_threshold = rb->sleepLinearThreshold;
    desc.sleep_angular_threshold = rb->sleepAngularThreshold;
    desc.sleep_delay = rb->sleepDelay;
  } else {
    desc.type = physics::BodyType::kStatic;
  }
  collider.body_ = world_.CreateBody(desc);
  // Generation in the high half, index in the low half: index 3 of generation 2 gives 8589934595.
  // A reused index with a new generation therefore gets its own key.
  const uint64_t key = (uint64_t{collider.body_.generation} << 32) | collider.body_.index;
  synced_[key] = {desc.position, desc.rotation};
}

void PhysicsSystem::QueueCreate(Collider& collider) {
  // A collider switched off and on before the flush is queued twice; FlushPending skips the second
  // entry because the body exists by then.
  pending_.emplace_back(&collider);
}

void PhysicsSystem::FlushPending() const {
  if (pending_.empty()) return;
  std::vector<Ref<Collider>> pending;
  // Emptying the member first means that a collider queued during the loop goes to the next flush
  // and leaves this iteration undisturbed.
  pending.swap(pending_);
  auto* self = const_cast<PhysicsSystem*>(this);
  for (const Ref<Collider>& ref : pending) {
    Collider* c = ref.get();
    // A disabled collider may be dropped here: it still has no body, so its next OnEnable queues
    // it again.
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    if (!c->body_.IsNull() && world_.IsValid(c->body_)) continue;
    self->CreateBody(*c);
  }
}

void PhysicsSystem::DestroyBody(Collider& collider) {
  if (collider.body_.IsNull()) return;
  const uint64_t key = (uint64_t{collider.body_.generation} << 32) | collider.body_.index;
  // PullTransforms asks the world about each key without checking it, so the entry has to go
  // together with the body.
  synced_.erase(key);
  if (world_.IsValid(collider.body_)) world_.DestroyBody(collider.body_);
  collider.body_ = {};
}

Collider* PhysicsSystem::ColliderOf(physics::BodyId body) const {
  if (!world_.IsValid(body) || !World::HasCurrent()) return nullptr;
  const uint64_t packed = world_.UserValue(body);
  const SlotId id{static_cast<uint32_t>(packed & 0xffffffffu), static_cast<uint32_t>(packed >> 32)};
  // The user value is the collider's own id: a live slot with that generation is that collider.
  return static_cast<Collider*>(World::Current().ComponentAt(id));
}

void PhysicsSystem::PushTransforms() {
  for (auto& [key, synced] : synced_) {
    const physics::BodyId body{static_cast<uint32_t>(key & 0xffffffffu),
                               static_cast<uint32_t>(key >> 32)};
    Collider* c = ColliderOf(body);
    if (c == nullptr) continue;
    const Transform& t = c->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    // Compares with the last agreed pose, not the body's own, so only a transform changed since
    // the last sync moves the body.
    if (!SamePose(p, q, synced.position, synced.rotation)) {
      world_.SetPose(body, p, q, false);
      synced = {p, q};
    }
    if (world_.Tag(body) != c->gameObject().tag()) world_.SetTag(body, c->gameObject().tag());
  }
}

void PhysicsSystem::PullTransforms() {
  for (auto& [key, synced] : synced_) {
    const physics::BodyId body{static_cast<uint32_t>(key & 0xffffffffu),
                               static_cast<uint32_t>(key >> 32)};
    // Static and kinematic bodies take their pose from the transform, so nothing is read back for
    // them; sleeping or disabled bodies keep the last synced pose.
    if (world_.Type(body) != physics::BodyType::kDynamic || world_.IsSleeping(body) ||
        !world_.IsEnabled(body)) {
      continue;
    }
    Collider* c = ColliderOf(body);
    if (c == nullptr) continue;
    const Vec3 p = world_.Position(body);
    const Quat q = world_.Rotation(body);
    c->transform().SetPosition(p);
    c->transform().SetRotation(q);
    // Read back what the transform holds so a parent's rounding does not look like a teleport.
    synced = {c->transform().position(), c->transform().rotation()};
  }
}

void PhysicsSystem::Dispatch() {
  auto send = [](Collider* self, Collider* other, auto&& fn) {
    if (self == nullptr || other == nullptr) return;
    Ref<Component> other_ref(other);
    // A callback may add or remove components, so the loop runs over a list of Refs taken
    // beforehand and checks each target, and the other collider, again before every call.
    const std::vector<Ref<Component>> targets = [&] {
      std::vector<Ref<Component>> out;
      for (const auto& c : self->gameObject().components()) out.emplace_back(c.get());
      return out;
    }();
    for (const Ref<Component>& ref : targets) {
      Component* target = ref.get();
      if (target == nullptr || !target->isActiveAndEnabled() || !other_ref) continue;
      fn(*target, other->gameObject());
    }
  };
  // Copies: callbacks may create or destroy bodies.
  const std::vector<physics::ContactEvent> contacts = world_.ContactsBegan();
  for (const physics::ContactEvent& e : contacts) {
    Collider* a = ColliderOf(e.a);
    Collider* b = ColliderOf(e.b);
    if (a == nullptr || b == nullptr) continue;
    // Taken before the first send, whose callbacks may destroy either collider; the second side is
    // told only if both survive, with the normal flipped.
    Ref<Collider> ra(a);
    Ref<Collider> rb(b);
    send(a, b, [&](Component& target, GameObject& other) {
      target.OnCollisionEnter(Collision{&other, other.tag(), e.point, e.normal});
    });
    if (ra && rb) {
      send(rb.get(), ra.get(), [&](Component& target, GameObject& other) {
        target.OnCollisionEnter(Collision{&other, other.tag(), e.point, -e.normal});
      });
    }
  }
  const std::vector<physics::TriggerEvent> entered = world_.TriggersEntered();
  for (const physics::TriggerEvent& e : entered) {
    // Looked up anew for each event: if either body has gone by now, its collider is null and send
    // tells neither side.
    Ref<Collider> trigger(ColliderOf(e.trigger));
    Ref<Collider> other(ColliderOf(e.other));
    send(trigger.get(), other.get(),
         [](Component& target, GameObject& o) { target.OnTriggerEnter(o); });
    send(other.get(), trigger.get(),
         [](Component& target, GameObject& o) { target.OnTriggerEnter(o); });
  }
  const std::vector<physics::TriggerEvent> exited = world_.TriggersExited();
  for (const physics::TriggerEvent& e : exited) {
    Ref<Collider> trigger(ColliderOf(e.trigger));
    Ref<Collider> other(ColliderOf(e.other));
    send(trigger.get(), other.get(),
         [](Component& target, GameObject& o) { target.OnTriggerExit(o); });
    send(other.get(), trigger.get(),
         [](Component& target, GameObject& o) { target.OnTriggerExit(o); });
  }
}

void PhysicsSystem::OnFixedStep(float step) {
  // The order matters: new bodies must exist and hold current poses before the step, and callbacks
  // run last so that they see the transforms this step produced. Poses they change reach the
  // bodies at the next step.
  FlushPending();
  PushTransforms();
  world_.Step(step);
  PullTransforms();
  Dispatch();
}

std::optional<RaycastHit> PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction,
                                                 float max_distance, const Collider* ignore) const {
  // Lets the ray hit colliders enabled since the last step. Transforms are not pushed here, so an
  // existing body is tested at the pose it has in the world.
  FlushPending();
  physics::RayFilter filter;
  if (ignore != nullptr) filter.ignore = ignore->body();
  const std::optional<physics::RayHit> hit =
      world_.RayCast(origin, direction, max_distance, filter);
  if (!hit) return std::nullopt;
  RaycastHit out;
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  out.collider = ColliderOf(hit->body);
  out.gameObject = out.collider != nullptr ? &out.collider->gameObject() : nullptr;
  return out;
}

GameObject* PhysicsSystem::Pick(const Vec3& origin, const Vec3& direction,
                                float max_distance) const {
  const Vec3 dir = NormalizeOrZero(direction);
  if (dir == Vec3(0.0f) || !World::HasCurrent()) return nullptr;
  GameObject* best = nullptr;
  float best_t = max_distance;
  // Goes through components rather than bodies, so triggers and colliders still waiting for a body
  // can be picked, at their current transforms.
  for (Collider* c : World::Current().FindObjectsOfType<Collider>()) {
    if (!c->isActiveAndEnabled() || !c->pickable) continue;
    const Transform& t = c->transform();
    float hit = -1.0f;
    if (const auto* sphere = std::get_if<physics::SphereShape>(&c->shape())) {
      hit = RaySphere(origin, dir, t.position() + t.rotation() * c->center, sphere->radius);
    } else {
      // The ray is moved into the object's frame, where the box is axis-aligned. Rotation keeps
      // the direction's length, so distances stay comparable between colliders. Shapes other than
      // spheres are tested by their bounds alone, so a ray through an empty corner still picks
      // them.
      const Quat inv = glm::inverse(t.rotation());
      Box box = LocalBounds(c->shape());
      box.center += c->center;
      hit = RayBox(inv * (origin - t.position()), inv * dir, box);
    }
    // A hit at exactly max_distance does not count, and of two equal distances the first one found
    // stays.
    if (hit >= 0.0f && hit < best_t) {
      best_t = hit;
      best = &c->gameObject();
    }
  }
  return best;
}

namespace physics_query {
std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                  const Collider* ignore) {
  const PhysicsSystem* system = PhysicsSystem::Current();
  // Without a running system the query answers as a miss.
  if (system == nullptr) return std::nullopt;
  return system->Raycast(origin, direction, max_distance, ignore);
}
}  // namespace physics_query

}  // namespace lb
