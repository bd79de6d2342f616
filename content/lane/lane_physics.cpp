/*
 * Turns the lane layout's boxes, pin spots, materials and sleep settings into physics bodies.
 * BuildLanePhysics fills a world and returns the ids by which a caller later finds the pins and
 * the trigger; CreateBall adds a ball separately, so a world can hold a lane without one. After
 * that the code keeps no state: UpdatePitSleep and PinIsDown work from the pose they are given or
 * read at that moment, and the caller runs them after a step.
 */
#include "content/lane/lane_physics.h"

namespace lb::lane {

using physics::BodyDesc;
using physics::BodyId;
using physics::BodyType;
using physics::BoxShape;
using physics::PhysicsMaterial;

namespace {

void ApplySettings(BodyDesc& d, const LaneBodySettings& settings) {
  d.linear_damping = settings.linear_damping;
  d.angular_damping = settings.angular_damping;
  d.sleep_linear_threshold = settings.sleep_linear_threshold;
  d.sleep_angular_threshold = settings.sleep_angular_threshold;
  d.sleep_delay = settings.sleep_delay;
}

}  // namespace

BodyDesc PinBodyDesc(int pin_number, int hull_segments) {
  BodyDesc d;
  d.type = BodyType::kDynamic;
  d.shape = PinShape(hull_segments);
  d.mass = kPinMass;
  // A real pin is heavier low down than a uniform solid of its shape.
  d.center_of_mass = Vec3(0.0f, kPinHeight * kPinCenterOfMassFraction, 0.0f);
  // The number indexes the spots directly, so it must lie in 0 to kPinCount - 1.
  d.position = PinSpots()[static_cast<size_t>(pin_number)];
  d.material = Materials().pin;
  ApplySettings(d, PinBodySettings());
  d.start_asleep = true;
  d.tag = "pin";
  d.user_value = static_cast<uint64_t>(pin_number);
  return d;
}

LaneBodies BuildLanePhysics(physics::PhysicsWorld& world, int pin_hull_segments) {
  LaneBodies out;
  for (const LaneBox& box : LaneBoxes()) {
    BodyDesc d;
    d.type = BodyType::kStatic;
    d.shape = BoxShape{box.half_extents};
    d.position = box.center;
    // Boxes tilt about the x axis alone, so a slope can run along the lane but not across it.
    d.rotation = EulerToQuat(Vec3(box.pitch_degrees, 0.0f, 0.0f));
    d.material = MaterialOf(box.surface);
    d.tag = box.name;
    out.statics.push_back(world.CreateBody(d));
  }
  BodyDesc trigger;
  trigger.type = BodyType::kStatic;
  trigger.shape = BoxShape{kTriggerHalfExtents};
  trigger.position = kTriggerCenter;
  trigger.is_trigger = true;
  trigger.tag = "PinCounter";
  out.trigger = world.CreateBody(trigger);
  for (int i = 0; i < kPinCount; ++i) {
    out.pins[static_cast<size_t>(i)] = world.CreateBody(PinBodyDesc(i, pin_hull_segments));
  }
  return out;
}

BodyId CreateBall(physics::PhysicsWorld& world, const Vec3& position, float yaw_degrees,
                  float mass) {
  BodyDesc d;
  d.shape = physics::SphereShape{kBallRadius};
  d.mass = mass;
  d.position = position;
  d.rotation = EulerToQuat(Vec3(0.0f, yaw_degrees, 0.0f));
  d.material = Materials().ball;
  ApplySettings(d, BallBodySettings());
  d.ccd_motion_threshold = kBallCcdMotionThreshold;
  d.ccd_swept_sphere_radius = kBallCcdSweptRadius;
  d.tag = "Ball";
  return world.CreateBody(d);
}

// The choice is made afresh from the current position, so a body that leaves the pit gets its own
// values back with nothing remembered. Damping stays as it was at creation.
void UpdatePitSleep(physics::PhysicsWorld& world, BodyId body, const LaneBodySettings& own) {
  if (world.Type(body) != BodyType::kDynamic) return;
  const LaneBodySettings& want = InPit(world.Position(body)) ? PitBodySettings() : own;
  world.SetSleepThresholds(body, want.sleep_linear_threshold, want.sleep_angular_threshold);
  world.SetSleepDelay(body, want.sleep_delay);
}

// Judges a single pose and remembers nothing; a caller that wants a pin to stay fallen must keep
// the answer. The second test catches a pin carried away while still upright.
bool PinIsDown(const Vec3& position, const Quat& rotation) {
  return AngleBetween(UpOf(rotation), kUp) > kFallenTiltDegrees || position.z > kFallenZ;
}

}  // namespace lb::lane
