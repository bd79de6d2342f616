/*
 * Runs a rigid-body simulation on Bullet behind ids made of a slot index and a generation, with a
 * Body per slot holding the settings Bullet does not keep. CreateBody checks a description, builds
 * the shape and files the body; later calls look the id up through Get and do nothing, or return a
 * neutral value, when it is stale. Step turns queued forces into velocity, runs equal sub-steps,
 * gathers touching pairs after each one through a Bullet callback, then compares them with the
 * previous Step's pairs to make the begin and end events. Bullet places a body by its centre of
 * mass, so poses are converted on the way in and out. Queries and ray casts read the state as it
 * stands between Steps.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/physics/bullet_shapes.h"

namespace lb::physics {
namespace {

btVector3 ToBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
// Bullet takes the quaternion as x, y, z, w while Quat's constructor takes w first, so both
// conversions must name the parts and not copy them in order.
btQuaternion ToBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
Vec3 FromBt(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

// False for NaN as well as for infinities. The setters test with this because one NaN in a
// velocity or pose would spread to whatever the body touches.
bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A locked axis becomes 0 and a free one 1, to be multiplied in axis by axis: locks on x and z
// give (0, 1, 0), which leaves just the y part of a velocity.
btVector3 Factors(AxisLocks locks) {
  return btVector3(locks.x ? 0.0f : 1.0f, locks.y ? 0.0f : 1.0f, locks.z ? 0.0f : 1.0f);
}

// The smaller index goes in the high 32 bits, so both orders give one key: (7, 3) and (3, 7) both
// become 3 << 32 | 7. Sorting by key therefore sorts by lower index, then by higher.
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// One slot of the body table. A destroyed body leaves its slot behind with `alive` false and its
// generation kept, for the next body to take over. Bullet holds pointers to the btRigidBody and
// its shape, both on the heap, so a Body may move when the table grows.
struct Body {
  // Live bodies count from 1; 0 marks a slot that has not been filled yet.
  uint32_t generation = 0;
  bool alive = false;
  // Declared before `rb` so that the rigid body, which points at this shape, is destroyed first.
  std::unique_ptr<ShapeHolder> shape;
  std::unique_ptr<btRigidBody> rb;
  MassFrame frame;
  btTransform com_in_body = btTransform::getIdentity();  // the mass frame in the body's frame
  BodyType type = BodyType::kStatic;
  // 0 for a body created static or kinematic. A dynamic body made kinematic keeps its value here,
  // ready for when it turns dynamic again.
  float mass = 0.0f;
  bool enabled = true;
  bool trigger = false;
  bool use_gravity = true;
  // Whether Bullet's world holds `rb` now. AddToWorld and RemoveFromWorld keep it true to that;
  // `enabled` is the wish, this is the fact.
  bool in_world = false;
  AxisLocks rotation_locks;
  AxisLocks position_locks;
  PhysicsMaterial material;
  float sleep_delay = 2.0f;
  uint64_t user_value = 0;
  std::string tag;
  // Forces and accelerations waiting for the next Step.
  Vec3 pending_force{0.0f};
  Vec3 pending_acceleration{0.0f};
  Vec3 pending_torque{0.0f};
  Vec3 pending_angular_acceleration{0.0f};
};

// One touching pair seen during a Step.
struct Touch {
  // From PairKey, so it holds slot indices without generations. That works because DropTouches
  // clears a body's touches before its slot can be reused.
  uint64_t key = 0;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // from the higher index towards the lower
  float impulse = 0.0f;
  bool trigger = false;
};

}  // namespace

// Bullet's pools for contact manifolds and collision algorithms, allocated up front; beyond them
// it allocates as it goes, with the same results. A lane's few dozen bodies touch in a few hundred
// pairs at most, so the default pools (4096 of each, over 4 MB) would stay almost empty.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct PhysicsWorld::Impl {
  Settings settings;
  // This and the next four members are in build order: the dispatcher points at the configuration,
  // and the world points at all of the others.
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<Body> bodies;
  // Used as a stack: the slot freed last is filled first.
  std::vector<uint32_t> free_slots;
  size_t live = 0;
  int last_sub_steps = 0;
  double simulated_time = 0.0;
  std::vector<Touch> step_touches;  // collected after every sub-step
  std::vector<Touch> touching;      // the pairs of the last Step, sorted by key
  // Rebuilt by MakeEvents at the end of each Step and left alone until the next one.
  std::vector<ContactEvent> began, ended;
  std::vector<TriggerEvent> entered, exited;

  explicit Impl(const Settings& s) : settings(s) {
    world.setGravity(ToBt(settings.gravity));
    world.getSolverInfo().m_numIterations = std::max(1, settings.solver_iterations);
    // Passing `this` stores it as the world's user info, where AfterSubStep finds it again; false
    // asks for the call after each sub-step, not before.
    world.setInternalTickCallback(&Impl::AfterSubStep, this, false);
    // Only moving bodies have their bounds worked out again each sub-step: a sleeping or static
    // body keeps its place in the broadphase until it wakes or is moved (SetPose updates its
    // bounds itself). Most of the lane is still most of the time.
    world.setForceUpdateAllAabbs(false);
  }

  // `bodies` is declared after `world` and so is freed before it. Taking the rigid bodies out
  // first keeps the world from reaching freed ones while it is torn down.
  ~Impl() {
    for (Body& b : bodies) {
      if (b.alive && b.in_world) world.removeRigidBody(b.rb.get());
    }
  }

  // Turns an id into its slot, or null if the id is null, out of range or stale. With slot 4
  // reused, the old id {4, 1} finds generation 2 there and fails. The pointer holds only until
  // CreateBody next grows the table.
  Body* Get(BodyId id) {
    if (id.IsNull() || id.index >= bodies.size()) return nullptr;
    Body& b = bodies[id.index];
    return (b.alive && b.generation == id.generation) ? &b : nullptr;
  }
  const Body* Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }
  BodyId IdOf(uint32_t index) const { return BodyId{index, bodies[index].generation}; }

  static void AfterSubStep(btDynamicsWorld* w, btScalar sub_step) {
    static_cast<Impl*>(w->getWorldUserInfo())->CollectTouches(sub_step);
  }

  // Bullet counts a body's time at rest against one global delay (gDeactivationTime); a body with
  // a delay of its own has the sub-step it just rested scaled so that it reaches that delay in its
  // own time. Bullet has already added the sub-step, or reset the count if the body moved.
  static void ScaleRestTime(Body& b, float sub_step) {
    // For example, with a global delay of 2 s, an own delay of 0.5 s and a sub-step of 0.01 s,
    // Bullet has added 0.01 and this adds 0.01 x (4 - 1) = 0.03. The count grows by 0.04 per
    // sub-step and reaches 2 after 50 of them, which is 0.5 s.
    if (b.sleep_delay == gDeactivationTime || !b.in_world) return;
    btRigidBody& rb = *b.rb;
    const int state = rb.getActivationState();
    // Sleeping bodies and those barred from sleeping have no running count to scale.
    if (state != ACTIVE_TAG && state != WANTS_DEACTIVATION) return;
    const float rested = rb.getDeactivationTime();
    // A count of 0 means the body moved in this sub-step; adding to it would credit rest that did
    // not happen.
    if (rested <= 0.0f) return;
    const float scaled = rested + sub_step * (gDeactivationTime / b.sleep_delay - 1.0f);
    rb.setDeactivationTime(std::max(scaled, 0.0f));
  }

  // Runs after each sub-step and adds at most one Touch per manifold, taken from its strongest
  // point, to `step_touches`; MakeEvents sorts them out once the Step is done. It also settles
  // rest times and axis locks, since those too must be right before the next sub-step starts.
  void CollectTouches(float sub_step) {
    const int n = dispatcher.getNumManifolds();
    for (int m = 0; m < n; ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      const int ia = manifold->getBody0()->getUserIndex();
      const int ib = manifold->getBody1()->getUserIndex();
      // Objects without a slot index have no Body to look up.
      if (ia < 0 || ib < 0) continue;
      const bool trigger =
          bodies[static_cast<size_t>(ia)].trigger || bodies[static_cast<size_t>(ib)].trigger;
      int best = -1;
      float best_value = 0.0f;
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& pt = manifold->getContactPoint(p);
        // Triggers get no contact response and so no impulse; depth of overlap ranks their points
        // instead. Bullet's distance is negative when shapes overlap, so -0.02 becomes a depth of
        // 0.02 and a gap of 0.01 becomes -0.01.
        const float value = trigger ? -pt.getDistance() : pt.getAppliedImpulse();
        if (value > best_value) {
          best_value = value;
          best = p;
        }
      }
      // A manifold can exist while its bodies are merely close. With no point that pushed, or for
      // a trigger overlapped, the pair does not count as touching.
      if (best < 0) continue;
      const btManifoldPoint& pt = manifold->getContactPoint(best);
      Touch t;
      t.key = PairKey(static_cast<uint32_t>(ia), static_cast<uint32_t>(ib));
      // Bullet's normal points from body 1 towards body 0; ours from the higher index.
      const bool flip = ia > ib;
      t.normal = FromBt(flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
      // The point is taken on the surface of the body with the higher index, which is `b` in a
      // ContactEvent.
      t.point = FromBt(flip ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
      t.impulse = trigger ? 0.0f : pt.getAppliedImpulse();
      t.trigger = trigger;
      step_touches.push_back(t);
    }
    // Locks hold exactly, whatever the solver's rounding left behind.
    for (Body& b : bodies) {
      if (!b.alive || b.type != BodyType::kDynamic) continue;
      ScaleRestTime(b, sub_step);
      if (b.rotation_locks.Any()) {
        b.rb->setAngularVelocity(b.rb->getAngularVelocity() * Factors(b.rotation_locks));
      }
      if (b.position_locks.Any()) {
        b.rb->setLinearVelocity(b.rb->getLinearVelocity() * Factors(b.position_locks));
      }
    }
  }

  // Spends what AddForce and AddTorque queued, as one velocity change before the first sub-step. A
  // force of 10 over a dt of 0.02 is an impulse of 0.2, which moves a mass of 2 at 0.1 more. For a
  // body that is not dynamic or not in the world the queue is thrown away, so it cannot burst out
  // later.
  void ApplyPending(Body& b, float dt) {
    if (b.type != BodyType::kDynamic || !b.in_world) {
      b.pending_force = b.pending_acceleration = Vec3(0.0f);
      b.pending_torque = b.pending_angular_acceleration = Vec3(0.0f);
      return;
    }
    btRigidBody& rb = *b.rb;
    if (b.pending_force != Vec3(0.0f)) rb.applyCentralImpulse(ToBt(b.pending_force * dt));
    if (b.pending_acceleration != Vec3(0.0f)) {
      // Setting a velocity bypasses the axis factors that Bullet applies to impulses, so they are
      // multiplied in here; the angular case below does the same.
      rb.setLinearVelocity(rb.getLinearVelocity() +
                           ToBt(b.pending_acceleration * dt) * rb.getLinearFactor());
    }
    if (b.pending_torque != Vec3(0.0f)) rb.applyTorqueImpulse(ToBt(b.pending_torque * dt));
    if (b.pending_angular_acceleration != Vec3(0.0f)) {
      rb.setAngularVelocity(rb.getAngularVelocity() +
                            ToBt(b.pending_angular_acceleration * dt) * rb.getAngularFactor());
    }
    b.pending_force = b.pending_acceleration = Vec3(0.0f);
    b.pending_torque = b.pending_angular_acceleration = Vec3(0.0f);
  }

  // Compares this Step's pairs with the last Step's and fills the four event lists. Both lists are
  // sorted by key, so one walk along the two finds which pairs are new and which are gone.
  void MakeEvents() {
    std::sort(step_touches.begin(), step_touches.end(),
              [](const Touch& x, const Touch& y) { return x.key < y.key; });
    // Keep the first touch of each pair in the Step.
    std::vector<Touch> now;
    // Sorting has put equal keys side by side, so comparing with the last pair kept is enough to
    // drop repeats from several sub-steps or manifolds.
    for (const Touch& t : step_touches) {
      if (now.empty() || now.back().key != t.key) now.push_back(t);
    }
    step_touches.clear();
    began.clear();
    ended.clear();
    entered.clear();
    exited.clear();
    // Splits the key back into its two slots and files the pair as a contact or a trigger event.
    // IdOf reads the slot's present generation, which is right since a destroyed body's touches
    // are gone by now.
    auto report = [&](const Touch& t, bool begin) {
      const uint32_t lo = static_cast<uint32_t>(t.key >> 32);
      const uint32_t hi = static_cast<uint32_t>(t.key & 0xffffffffu);
      if (t.trigger) {
        const bool lo_trigger = bodies[lo].trigger;
        const bool hi_trigger = bodies[hi].trigger;
        // Two overlapping triggers report nothing, though the pair stays in `touching`.
        if (lo_trigger && hi_trigger) return;
        TriggerEvent e{IdOf(lo_trigger ? lo : hi), IdOf(lo_trigger ? hi : lo)};
        (begin ? entered : exited).push_back(e);
      } else {
        (begin ? began : ended)
            .push_back(ContactEvent{IdOf(lo), IdOf(hi), t.point, t.normal, t.impulse});
      }
    };
    size_t i = 0, j = 0;
    // The smaller key is handled first. With now = {1, 3} and touching = {1, 2}: 1 is in both and
    // passes silently, 2 is missing from `now` and has ended, 3 is left over and has begun.
    while (i < now.size() || j < touching.size()) {
      if (j == touching.size() || (i < now.size() && now[i].key < touching[j].key)) {
        report(now[i++], true);
      } else if (i == now.size() || touching[j].key < now[i].key) {
        report(touching[j++], false);
      } else {
        // Touching in both Steps: no event, and the newer point and normal replace the old ones
        // below.
        ++i;
        ++j;
      }
    }
    // Trigger events sort by trigger first.
    auto by_trigger = [](const TriggerEvent& x, const TriggerEvent& y) {
      return std::pair(x.trigger.index, x.other.index) < std::pair(y.trigger.index, y.other.index);
    };
    std::sort(entered.begin(), entered.end(), by_trigger);
    std::sort(exited.begin(), exited.end(), by_trigger);
    // Becomes the baseline for the next Step and the list AreTouching searches, so it must stay
    // sorted by key.
    touching = std::move(now);
  }

  // Forgets the touches of a body leaving the simulation, without end events.
  void DropTouches(uint32_t index) {
    auto involves = [index](const Touch& t) {
      return static_cast<uint32_t>(t.key >> 32) == index ||
             static_cast<uint32_t>(t.key & 0xffffffffu) == index;
    };
    // erase_if keeps the order of what remains, so `touching` stays sorted.
    std::erase_if(touching, involves);
    std::erase_if(step_touches, involves);
  }

  // Does nothing for a disabled body or one already in the world, so callers need not check. The
  // flags must be set beforehand, because Bullet chooses the body's collision group from them when
  // it is added.
  void AddToWorld(Body& b) {
    if (b.in_world || !b.enabled) return;
    world.addRigidBody(b.rb.get());
    b.in_world = true;
    if (b.type == BodyType::kDynamic) {
      // addRigidBody gives every body the world's gravity.
      b.rb->setGravity(b.use_gravity ? world.getGravity() : btVector3(0, 0, 0));
    }
  }

  // Also drops the body's touches: a pair still overlapping when the body comes back is reported
  // as a new begin, with no end in between.
  void RemoveFromWorld(Body& b, uint32_t index) {
    if (!b.in_world) return;
    world.removeRigidBody(b.rb.get());
    b.in_world = false;
    DropTouches(index);
  }

  // Inertia is stored per unit of mass, so a new mass only scales it. Bodies that are not dynamic
  // get mass 0, which Bullet reads as immovable.
  void ApplyMass(Body& b) {
    btRigidBody& rb = *b.rb;
    if (b.type == BodyType::kDynamic) {
      rb.setMassProps(b.mass, ToBt(b.frame.inertia_per_mass * b.mass));
    } else {
      rb.setMassProps(0.0f, btVector3(0, 0, 0));
    }
    // The inverse inertia in world axes is cached by Bullet and would otherwise still be that of
    // the old mass.
    rb.updateInertiaTensor();
    if (b.type == BodyType::kDynamic) {
      // setGravity turns the acceleration into a force using the current mass, so it has to follow
      // setMassProps.
      rb.setGravity(b.use_gravity ? world.getGravity() : btVector3(0, 0, 0));
    }
  }

  // Rewrites the flag bits for kinematic, trigger and gravity from the Body's fields and leaves
  // Bullet's other bits as they were. Call it after changing `type` or `use_gravity`.
  void ApplyFlags(Body& b) {
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.type == BodyType::kKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.setCollisionFlags(flags);
    int body_flags = rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // With this bit set, a later change of the world's gravity passes the body by.
    if (!b.use_gravity) body_flags |= BT_DISABLE_WORLD_GRAVITY;
    rb.setFlags(body_flags);
    if (b.type == BodyType::kKinematic) {
      // A kinematic body is moved from outside and must not doze off. The forced setter is needed
      // for the way back, since setActivationState refuses to leave DISABLE_DEACTIVATION.
      rb.forceActivationState(DISABLE_DEACTIVATION);
    } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
      rb.forceActivationState(ACTIVE_TAG);
    }
  }

  // Turns a body-origin pose into the centre-of-mass pose Bullet works with. With the centre at
  // (0, 1, 0) in an unturned mass frame, an unturned body at (5, 0, 0) is placed at (5, 1, 0).
  // Callers must have ruled out a quaternion of near zero length, which cannot be normalized.
  btTransform PoseToBullet(const Body& b, const Vec3& p, const Quat& q) const {
    return btTransform(ToBt(glm::normalize(q)), ToBt(p)) * b.com_in_body;
  }
};

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}
PhysicsWorld::PhysicsWorld(const Settings& settings) : impl_(std::make_unique<Impl>(settings)) {}
// Defined here, where Impl is complete, because unique_ptr cannot delete an incomplete type.
PhysicsWorld::~PhysicsWorld() = default;

// Advances by `fixed_dt` in three stages whose order matters: queued forces first so that they act
// in this Step, then the sub-steps, then the events from all of them. A touch seen in just one
// sub-step therefore counts for the whole Step.
void PhysicsWorld::Step(float fixed_dt) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative steps.
  if (!(fixed_dt > 0.0f) || !std::isfinite(fixed_dt)) return;
  Impl& w = *impl_;
  for (Body& b : w.bodies) {
    if (b.alive) w.ApplyPending(b, fixed_dt);
  }
  // A limit of zero or less means one sub-step for the whole Step.
  const float max_sub = w.settings.max_sub_step > 0.0f ? w.settings.max_sub_step : fixed_dt;
  // Rounds up so that no sub-step is noticeably longer than the limit: 0.021 over 0.005 is 4.2,
  // giving 5 sub-steps of 0.0042. The small subtraction keeps an exact ratio such as 0.02 over
  // 0.005 at 4 when float division lands a hair above it.
  const int n = std::max(1, static_cast<int>(std::ceil(fixed_dt / max_sub - 1e-4f)));
  const float h = fixed_dt / static_cast<float>(n);
  // One Bullet call per sub-step, without its own time accumulator, so every Step takes exactly
  // n sub-steps of equal length.
  for (int i = 0; i < n; ++i) w.world.stepSimulation(h, 0, h);
  w.last_sub_steps = n;
  w.simulated_time += fixed_dt;
  w.MakeEvents();
}

int PhysicsWorld::LastSubSteps() const {
  return impl_->last_sub_steps;
}
double PhysicsWorld::SimulatedTime() const {
  return impl_->simulated_time;
}

Vec3 PhysicsWorld::Gravity() const {
  return FromBt(impl_->world.getGravity());
}
void PhysicsWorld::SetGravity(const Vec3& gravity) {
  if (!Finite(gravity)) return;
  impl_->world.setGravity(ToBt(gravity));  // bodies with gravity off keep theirs off
  for (Body& b : impl_->bodies) {
    if (b.alive && b.in_world && b.type == BodyType::kDynamic) b.rb->activate(true);
  }
}

// Checks everything and builds the shape before taking a slot, so a refused description logs an
// error, returns a null id and leaves the world unchanged.
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  Impl& w = *impl_;
  auto refuse = [&](const std::string& why) {
    log::Error("physics: cannot create body" + (desc.tag.empty() ? "" : " '" + desc.tag + "'") +
               ": " + why);
    return BodyId{};
  };
  const bool dynamic = desc.type == BodyType::kDynamic;
  // NaN fails this test too. For static and kinematic bodies the mass is not looked at.
  if (dynamic && !(desc.mass > 0.0f && std::isfinite(desc.mass))) {
    return refuse("a dynamic body needs a positive mass");
  }
  if (!Finite(desc.position) || !Finite(desc.rotation) || glm::length(desc.rotation) < 1e-6f) {
    return refuse("pose is not finite");
  }
  // BuildShape is told just whether the body is dynamic, so a kinematic mesh has to be caught
  // here.
  if (desc.type == BodyType::kKinematic && std::holds_alternative<TriangleMeshShape>(desc.shape)) {
    return refuse("a triangle mesh can only be static");
  }
  Body b;
  b.shape = std::make_unique<ShapeHolder>();
  // Fills both the shape and the mass frame; a non-empty string is the reason for failure.
  const std::string error = BuildShape(desc.shape, dynamic, desc.center_of_mass, *b.shape, b.frame);
  if (!error.empty()) return refuse(error);

  b.type = desc.type;
  b.mass = dynamic ? desc.mass : 0.0f;
  b.enabled = desc.enabled;
  b.trigger = desc.is_trigger;
  b.use_gravity = desc.use_gravity;
  b.material = desc.material;
  // ScaleRestTime divides by the delay, so a zero, negative or non-finite one is replaced.
  b.sleep_delay =
      desc.sleep_delay > 0.0f && std::isfinite(desc.sleep_delay) ? desc.sleep_delay : 2.0f;
  b.user_value = desc.user_value;
  b.tag = desc.tag;
  // Has to be set before PoseToBullet is called below, which multiplies by it.
  b.com_in_body = btTransform(ToBt(b.frame.rotation), ToBt(b.frame.center));

  // There is no motion state, so Bullet starts from the transform given here and poses are read
  // straight from the rigid body.
  btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.shape->root(),
                                                ToBt(b.frame.inertia_per_mass * b.mass));
  info.m_startWorldTransform = w.PoseToBullet(b, desc.position, desc.rotation);
  info.m_friction = desc.material.friction;
  info.m_restitution = desc.material.restitution;
  info.m_rollingFriction = desc.material.rolling_friction;
  info.m_linearDamping = Clamp(desc.linear_damping, 0.0f, 1.0f);
  info.m_angularDamping = Clamp(desc.angular_damping, 0.0f, 1.0f);
  info.m_linearSleepingThreshold = desc.sleep_linear_threshold;
  info.m_angularSleepingThreshold = desc.sleep_angular_threshold;
  b.rb = std::make_unique<btRigidBody>(info);

  uint32_t index;
  if (!w.free_slots.empty()) {
    index = w.free_slots.back();
    w.free_slots.pop_back();
    // Raising the generation is what makes ids of the slot's former body stale.
    b.generation = w.bodies[index].generation + 1;
    // After wrapping past the largest value the count skips 0, which is reserved for unfilled
    // slots.
    if (b.generation == 0) b.generation = 1;
  } else {
    index = static_cast<uint32_t>(w.bodies.size());
    w.bodies.emplace_back();
    b.generation = 1;
  }
  b.alive = true;
  // The way back from a Bullet object to its slot, used when collecting touches and filtering
  // rays.
  b.rb->setUserIndex(static_cast<int>(index));
  w.bodies[index] = std::move(b);
  Body& body = w.bodies[index];
  // Must come before AddToWorld, which files the body by these flags.
  w.ApplyFlags(body);
  w.AddToWorld(body);
  body.rotation_locks = desc.rotation_locks;
  body.position_locks = desc.position_locks;
  body.rb->setAngularFactor(Factors(body.rotation_locks));
  body.rb->setLinearFactor(Factors(body.position_locks));
  if (desc.ccd_motion_threshold > 0.0f) {
    body.rb->setCcdMotionThreshold(desc.ccd_motion_threshold);
    body.rb->setCcdSweptSphereRadius(desc.ccd_swept_sphere_radius);
  }
  // Ignored for bodies that are not dynamic.
  if (dynamic && desc.start_asleep) body.rb->setActivationState(ISLAND_SLEEPING);
  ++w.live;
  return BodyId{index, body.generation};
}

// Takes the body out of Bullet's world before freeing it, and frees the rigid body before the
// shape it points at. The slot keeps its generation, so a second call with the same id does
// nothing. Events of the last Step may still name the id; IsValid tells.
void PhysicsWorld::DestroyBody(BodyId id) {
  Body* b = impl_->Get(id);
  if (!b) return;
  impl_->RemoveFromWorld(*b, id.index);
  impl_->DropTouches(id.index);
  b->rb.reset();
  b->shape.reset();
  b->alive = false;
  b->tag.clear();
  impl_->free_slots.push_back(id.index);
  --impl_->live;
}

bool PhysicsWorld::IsValid(BodyId id) const {
  return impl_->Get(id) != nullptr;
}
size_t PhysicsWorld::BodyCount() const {
  return impl_->live;
}

// Listed in slot order, which differs from creation order once slots have been reused.
std::vector<BodyId> PhysicsWorld::Bodies() const {
  std::vector<BodyId> out;
  for (uint32_t i = 0; i < impl_->bodies.size(); ++i) {
    if (impl_->bodies[i].alive) out.push_back(impl_->IdOf(i));
  }
  return out;
}

// Undoes PoseToBullet by multiplying with the inverse mass frame. A stale id gives the zero
// vector, which looks like a real position, so use IsValid to tell them apart.
Vec3 PhysicsWorld::Position(BodyId id) const {
  const Body* b = impl_->Get(id);
  if (!b) return Vec3(0.0f);
  return FromBt((b->rb->getWorldTransform() * b->com_in_body.inverse()).getOrigin());
}

Quat PhysicsWorld::Rotation(BodyId id) const {
  const Body* b = impl_->Get(id);
  if (!b) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  return FromBt((b->rb->getWorldTransform() * b->com_in_body.inverse()).getRotation());
}

// Bullet's own origin is the centre of mass, so nothing needs converting.
Vec3 PhysicsWorld::WorldCenterOfMass(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? FromBt(b->rb->getWorldTransform().getOrigin()) : Vec3(0.0f);
}

// Teleports the body; a non-finite pose or a rotation of near zero length leaves it where it was.
// Works on disabled bodies too, which then return at the new pose.
void PhysicsWorld::SetPose(BodyId id, const Vec3& position, const Quat& rotation,
                           bool clear_velocities) {
  Body* b = impl_->Get(id);
  if (!b || !Finite(position) || !Finite(rotation) || glm::length(rotation) < 1e-6f) return;
  btRigidBody& rb = *b->rb;
  const btTransform t = impl_->PoseToBullet(*b, position, rotation);
  rb.setWorldTransform(t);
  // The interpolation pose is moved as well, or Bullet would see the gap between it and the new
  // pose as motion.
  rb.setInterpolationWorldTransform(t);
  // Also works out the world-axis inertia for the new rotation, and copies the current velocities
  // into the interpolation ones, so the clearing below has to come after it.
  rb.setCenterOfMassTransform(t);
  if (clear_velocities) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  }
  if (b->in_world) {
    // Ray casts find bodies through the broadphase, so without this one made before the next Step
    // could miss the body at its new place.
    impl_->world.updateSingleAabb(&rb);
    if (b->type == BodyType::kDynamic) rb.activate(true);
  }
}

void PhysicsWorld::SetPosition(BodyId id, const Vec3& position) {
  SetPose(id, position, Rotation(id));
}
void PhysicsWorld::SetRotation(BodyId id, const Quat& rotation) {
  SetPose(id, Position(id), rotation);
}

Vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? FromBt(b->rb->getLinearVelocity()) : Vec3(0.0f);
}
Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? FromBt(b->rb->getAngularVelocity()) : Vec3(0.0f);
}
// Dynamic bodies only. Locked axes are dropped at once: with x locked, (3, 2, 0) is stored as (0,
// 2, 0). Setting zero does not wake a sleeping body.
void PhysicsWorld::SetLinearVelocity(BodyId id, const Vec3& v) {
  Body* b = impl_->Get(id);
  if (!b || b->type != BodyType::kDynamic || !Finite(v)) return;
  b->rb->setLinearVelocity(ToBt(v) * Factors(b->position_locks));
  if (v != Vec3(0.0f)) b->rb->activate(true);
}
void PhysicsWorld::SetAngularVelocity(BodyId id, const Vec3& w) {
  Body* b = impl_->Get(id);
  if (!b || b->type != BodyType::kDynamic || !Finite(w)) return;
  b->rb->setAngularVelocity(ToBt(w) * Factors(b->rotation_locks));
  if (w != Vec3(0.0f)) b->rb->activate(true);
}

// The two modes that act over a step are summed until the next Step, so two calls of 5 equal one
// of 10; the other two change the velocity right away. On a disabled body the summed ones are lost
// at the next Step, while an immediate change stays in its velocity.
void PhysicsWorld::AddForce(BodyId id, const Vec3& force, ForceMode mode) {
  Body* b = impl_->Get(id);
  if (!b || b->type != BodyType::kDynamic || !Finite(force) || force == Vec3(0.0f)) return;
  btRigidBody& rb = *b->rb;
  switch (mode) {
    case ForceMode::kForce:
      b->pending_force += force;
      break;
    case ForceMode::kAcceleration:
      b->pending_acceleration += force;
      break;
    case ForceMode::kImpulse:
      rb.applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::kVelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(force) * rb.getLinearFactor());
      break;
  }
  // Bullet does not move a sleeping body, so it is woken even when the force is still waiting for
  // the Step.
  rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vec3& torque, ForceMode mode) {
  Body* b = impl_->Get(id);
  if (!b || b->type != BodyType::kDynamic || !Finite(torque) || torque == Vec3(0.0f)) return;
  btRigidBody& rb = *b->rb;
  switch (mode) {
    case ForceMode::kForce:
      b->pending_torque += torque;
      break;
    case ForceMode::kAcceleration:
      b->pending_angular_acceleration += torque;
      break;
    case ForceMode::kImpulse:
      // Goes through the inverse inertia in world axes, so the spin gained depends on how the body
      // is turned.
      rb.applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::kVelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(torque) * rb.getAngularFactor());
      break;
  }
  rb.activate(true);
}

BodyType PhysicsWorld::Type(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? b->type : BodyType::kStatic;
}

// Switches between kinematic and dynamic; static bodies are left alone. The body is out of
// Bullet's world while its type, flags and mass change, so its current touches are forgotten and
// reported as new ones if they persist. Its velocities are reset.
void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  Body* b = impl_->Get(id);
  if (!b || b->type == BodyType::kStatic) return;
  const BodyType type = kinematic ? BodyType::kKinematic : BodyType::kDynamic;
  if (type == b->type) return;
  if (!kinematic && b->frame.inertia_per_mass == Vec3(0.0f)) {
    log::Error("physics: a body created kinematic has no mass properties to become dynamic");
    return;
  }
  const bool was_in_world = b->in_world;
  impl_->RemoveFromWorld(*b, id.index);  // Bullet files static/kinematic bodies differently
  b->type = type;
  // A body created kinematic was stored with mass 0, whatever its description said, and would be
  // immovable as a dynamic one; SetMass beforehand avoids this fallback.
  if (!kinematic && b->mass <= 0.0f) b->mass = 1.0f;
  impl_->ApplyFlags(*b);
  impl_->ApplyMass(*b);
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  if (was_in_world) impl_->AddToWorld(*b);
  b->rb->activate(true);
}

// 0 for anything not dynamic, even when a mass is stored for later.
float PhysicsWorld::Mass(BodyId id) const {
  const Body* b = impl_->Get(id);
  return (b && b->type == BodyType::kDynamic) ? b->mass : 0.0f;
}

// On a kinematic body the mass is just stored and takes effect when SetKinematic makes it dynamic.
// A refused value leaves the old mass in place.
void PhysicsWorld::SetMass(BodyId id, float mass) {
  Body* b = impl_->Get(id);
  if (!b) return;
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    log::Error("physics: refused mass " + std::to_string(mass) + " for body '" + b->tag + "'");
    return;
  }
  b->mass = mass;
  if (b->type == BodyType::kDynamic) impl_->ApplyMass(*b);
}

// About the centre of mass, along the axes of the mass frame: 0.1 per unit of mass at mass 4 gives
// 0.4.
Vec3 PhysicsWorld::LocalInertia(BodyId id) const {
  const Body* b = impl_->Get(id);
  return (b && b->type == BodyType::kDynamic) ? b->frame.inertia_per_mass * b->mass : Vec3(0.0f);
}

bool PhysicsWorld::UsesGravity(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b && b->use_gravity;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool use_gravity) {
  Body* b = impl_->Get(id);
  if (!b || b->use_gravity == use_gravity) return;
  b->use_gravity = use_gravity;
  // Sets the bit that decides whether later changes of the world's gravity reach the body;
  // setGravity below deals with the present value.
  impl_->ApplyFlags(*b);
  if (b->type == BodyType::kDynamic) {
    b->rb->setGravity(use_gravity ? impl_->world.getGravity() : btVector3(0, 0, 0));
    b->rb->activate(true);
  }
}

AxisLocks PhysicsWorld::RotationLocks(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? b->rotation_locks : AxisLocks{};
}

// The factors hold back impulses to come, and the multiplication removes the spin the body already
// has about the locked axes. Does not wake the body.
void PhysicsWorld::SetRotationLocks(BodyId id, AxisLocks locks) {
  Body* b = impl_->Get(id);
  if (!b) return;
  b->rotation_locks = locks;
  b->rb->setAngularFactor(Factors(locks));
  b->rb->setAngularVelocity(b->rb->getAngularVelocity() * Factors(locks));
}

AxisLocks PhysicsWorld::PositionLocks(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? b->position_locks : AxisLocks{};
}

void PhysicsWorld::SetPositionLocks(BodyId id, AxisLocks locks) {
  Body* b = impl_->Get(id);
  if (!b) return;
  b->position_locks = locks;
  b->rb->setLinearFactor(Factors(locks));
  b->rb->setLinearVelocity(b->rb->getLinearVelocity() * Factors(locks));
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
  Body* b = impl_->Get(id);
  if (b) b->rb->setDamping(Clamp(linear, 0.0f, 1.0f), Clamp(angular, 0.0f, 1.0f));
}

void PhysicsWorld::SetContinuousCollision(BodyId id, float motion_threshold,
                                          float swept_sphere_radius) {
  Body* b = impl_->Get(id);
  if (!b) return;
  // 0 switches the sweep off, and negative values are taken as 0.
  b->rb->setCcdMotionThreshold(std::max(0.0f, motion_threshold));
  b->rb->setCcdSweptSphereRadius(std::max(0.0f, swept_sphere_radius));
}

void PhysicsWorld::SetSleepThresholds(BodyId id, float linear, float angular) {
  Body* b = impl_->Get(id);
  // Bullet compares squared speeds, so a negative threshold of -0.5 would act like 0.5; raising it
  // to 0 prevents that.
  if (b) b->rb->setSleepingThresholds(std::max(0.0f, linear), std::max(0.0f, angular));
}

void PhysicsWorld::SetSleepDelay(BodyId id, float seconds) {
  Body* b = impl_->Get(id);
  // An unusable delay leaves the old one in force. Rest already counted is not scaled again; the
  // new delay applies from the next sub-step.
  if (b && seconds > 0.0f && std::isfinite(seconds)) b->sleep_delay = seconds;
}

float PhysicsWorld::SleepDelay(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? b->sleep_delay : 0.0f;
}

void PhysicsWorld::WakeUp(BodyId id) {
  Body* b = impl_->Get(id);
  if (b && b->type == BodyType::kDynamic) b->rb->activate(true);
}

// The velocities are cleared because Bullet would keep them through the sleep and the body would
// carry on moving when woken.
void PhysicsWorld::PutToSleep(BodyId id) {
  Body* b = impl_->Get(id);
  if (!b || b->type != BodyType::kDynamic) return;
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->setActivationState(ISLAND_SLEEPING);
}

// A body that merely wants to sleep, while others in its island keep it up, does not count as
// sleeping.
bool PhysicsWorld::IsSleeping(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b && b->type == BodyType::kDynamic && b->rb->getActivationState() == ISLAND_SLEEPING;
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b && b->enabled;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  Body* b = impl_->Get(id);
  if (!b || b->enabled == enabled) return;
  // Set before AddToWorld, which refuses disabled bodies. A disabled body keeps its id, pose and
  // settings.
  b->enabled = enabled;
  if (enabled) {
    impl_->AddToWorld(*b);
    if (b->type == BodyType::kDynamic) b->rb->activate(true);
  } else {
    impl_->RemoveFromWorld(*b, id.index);
  }
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b && b->trigger;
}

PhysicsMaterial PhysicsWorld::Material(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? b->material : PhysicsMaterial{};
}

void PhysicsWorld::SetMaterial(BodyId id, const PhysicsMaterial& material) {
  Body* b = impl_->Get(id);
  if (!b) return;
  // Kept in the Body for Material to return, and passed on to Bullet for the solver.
  b->material = material;
  b->rb->setFriction(material.friction);
  b->rb->setRestitution(material.restitution);
  b->rb->setRollingFriction(material.rolling_friction);
}

uint64_t PhysicsWorld::UserValue(BodyId id) const {
  const Body* b = impl_->Get(id);
  return b ? b->user_value : 0;
}
void PhysicsWorld::SetUserValue(BodyId id, uint64_t value) {
  if (Body* b = impl_->Get(id)) b->user_value = value;
}

// Returns a reference into the slot, so copy the string before creating or destroying bodies or
// changing the tag. The static empty string gives stale ids something that outlives the call.
const std::string& PhysicsWorld::Tag(BodyId id) const {
  static const std::string kNone;
  const Body* b = impl_->Get(id);
  return b ? b->tag : kNone;
}
void PhysicsWorld::SetTag(BodyId id, std::string tag) {
  if (Body* b = impl_->Get(id)) b->tag = std::move(tag);
}

// The same vector is refilled by the next Step, so copy what must last longer.
const std::vector<ContactEvent>& PhysicsWorld::ContactsBegan() const {
  return impl_->began;
}
const std::vector<ContactEvent>& PhysicsWorld::ContactsEnded() const {
  return impl_->ended;
}
const std::vector<TriggerEvent>& PhysicsWorld::TriggersEntered() const {
  return impl_->entered;
}
const std::vector<TriggerEvent>& PhysicsWorld::TriggersExited() const {
  return impl_->exited;
}

// Answers for the last Step, trigger overlaps included. The ids must be checked first because the
// key holds bare indices, and a stale id could otherwise match the slot's new body.
bool PhysicsWorld::AreTouching(BodyId a, BodyId b) const {
  if (!IsValid(a) || !IsValid(b)) return false;
  const uint64_t key = PairKey(a.index, b.index);
  const auto& t = impl_->touching;
  const auto it = std::lower_bound(t.begin(), t.end(), key,
                                   [](const Touch& x, uint64_t k) { return x.key < k; });
  return it != t.end() && it->key == key;
}

namespace {

// Keeps references to the body table and the filter, so it must not outlive the one ray cast it is
// made for.
struct FilteredClosestRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredClosestRay(const btVector3& from, const btVector3& to, const std::vector<Body>& bodies,
                     const RayFilter& filter)
      : ClosestRayResultCallback(from, to), bodies_(bodies), filter_(filter) {}

  // Bullet asks this before testing the shape, so a skipped body does not hide what lies behind
  // it.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int index = object->getUserIndex();
    if (index < 0) return false;
    const Body& b = bodies_[static_cast<size_t>(index)];
    if (b.trigger || !b.enabled) return false;
    // Comparing the generation too means a stale `ignore` id does not skip the body that now has
    // its slot.
    if (!filter_.ignore.IsNull() && filter_.ignore.index == static_cast<uint32_t>(index) &&
        filter_.ignore.generation == b.generation) {
      return false;
    }
    if (!filter_.ignore_tag.empty() && b.tag == filter_.ignore_tag) return false;
    if (!filter_.only_tag.empty() && b.tag != filter_.only_tag) return false;
    return true;
  }

  const std::vector<Body>& bodies_;
  const RayFilter& filter_;
};

}  // namespace

// Scales the direction to unit length first, so `max_distance` and the hit's distance are in scene
// units however long the given vector is. A zero direction, a non-finite origin or an unusable
// distance gives no hit.
std::optional<RayHit> PhysicsWorld::RayCast(const Vec3& origin, const Vec3& direction,
                                            float max_distance, const RayFilter& filter) const {
  const Vec3 dir = NormalizeOrZero(direction);
  if (dir == Vec3(0.0f) || !(max_distance > 0.0f) || !Finite(origin) ||
      !std::isfinite(max_distance)) {
    return std::nullopt;
  }
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * max_distance);
  FilteredClosestRay callback(from, to, impl_->bodies, filter);
  impl_->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  RayHit hit;
  hit.body = impl_->IdOf(static_cast<uint32_t>(callback.m_collisionObject->getUserIndex()));
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = NormalizeOrZero(FromBt(callback.m_hitNormalWorld));
  // A surface hit from behind may report a normal along the ray; turning it round keeps the
  // promise that it faces the origin.
  if (glm::dot(hit.normal, dir) > 0.0f) hit.normal = -hit.normal;
  // Bullet gives the hit as a fraction of the ray: 0.25 of a 40-unit ray is 10 units.
  hit.distance = callback.m_closestHitFraction * max_distance;
  return hit;
}

}  // namespace lb::physics
