// Builds the lane of lane_layout.h into a PhysicsWorld: the static boxes, the far-end trigger and
// the ten pins, and makes balls to roll on it.
//
// Pins are tagged "pin" with their number (0-9) as the user value, stand upright with the
// identity rotation on their spots and start asleep, as a rack at rest does. Balls are tagged
// "Ball" and use continuous collision so they cannot pass through pins. Static pieces are tagged
// with their box's name; the trigger is tagged "PinCounter".
#pragma once

#include <array>
#include <vector>

#include "content/lane/lane_layout.h"
#include "engine/physics/physics_world.h"

namespace lb::lane {

struct LaneBodies {
  std::vector<physics::BodyId> statics;  // in the order of LaneBoxes()
  physics::BodyId trigger;
  std::array<physics::BodyId, kPinCount> pins{};  // by pin number
};

LaneBodies BuildLanePhysics(physics::PhysicsWorld& world,
                            int pin_hull_segments = kDefaultPinHullSegments);

// The description of one pin (for rebuilding or tests).
physics::BodyDesc PinBodyDesc(int pin_number, int hull_segments = kDefaultPinHullSegments);

// A ball of `mass` at `position`, turned by `yaw_degrees` (positive towards +x).
physics::BodyId CreateBall(physics::PhysicsWorld& world, const Vec3& position, float yaw_degrees,
                           float mass);

// Gives a pin or ball the pit's sleep settings while it is in the pit (InPit) and its `own`
// (PinBodySettings() or BallBodySettings()) elsewhere. Call it after every fixed step for the ten
// pins and the ball in play.
void UpdatePitSleep(physics::PhysicsWorld& world, physics::BodyId body,
                    const LaneBodySettings& own);

// The pin's fallen test: its up axis more than 5 degrees from the world's, or carried beyond
// z = 150.
bool PinIsDown(const Vec3& position, const Quat& rotation);

}  // namespace lb::lane
