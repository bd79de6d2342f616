// The lane's rules as numbers: where the ball may be aimed, where a thrown ball has left the lane,
// the three ball slots (mass and launch force) and how long a launched ball keeps its rotation
// locked. The one copy of each value: the game's components, the lane's physical build and art,
// the calibration tool and the tests all read them from here. Header only, so the lane's physics
// and the tools can read it without linking the game's components.
//
// Lane coordinates: x across the lane (centre line 21.4), y up, z down the lane towards the pins;
// the ball waits for its throw at z = -86. Ball slots are 0 (light), 1 (middle) and 2 (heavy); a
// slot outside that range is treated as the heavy one, as the throw has always done.
#pragma once

#include <array>

namespace lb::lane_rules {

inline constexpr float kCenterX = 21.4f;
// The ball's centre stays within these while it is aimed before the throw.
inline constexpr float kMinXForDrag = 13.28f;
inline constexpr float kMaxXForDrag = 29.52f;
// A thrown ball whose x passes either of these has left the lane sideways and its roll ends.
inline constexpr float kMinXBoundary = 4.78f;
inline constexpr float kMaxXBoundary = 38.18f;
// The ball's size, and where it waits for its throw: its centre, resting on the lane's surface
// (y = 0).
inline constexpr float kBallRadius = 2.5f;
inline constexpr float kBallStartY = kBallRadius;
inline constexpr float kBallStartZ = -86.0f;

inline constexpr int kBallSlotCount = 3;
inline constexpr std::array<float, kBallSlotCount> kBallMasses{3.5f, 5.0f, 7.0f};
inline constexpr std::array<float, kBallSlotCount> kLaunchForces{28000.0f, 30000.0f, 32000.0f};
// The launched ball's rotation stays locked this long, then the spin torque is applied.
inline constexpr float kLaunchRotationLockSeconds = 0.3f;

constexpr int ClampedSlot(int slot) {
  return slot == 0 ? 0 : slot == 1 ? 1 : 2;
}
constexpr float BallMass(int slot) {
  return kBallMasses[static_cast<size_t>(ClampedSlot(slot))];
}
constexpr float LaunchForce(int slot) {
  return kLaunchForces[static_cast<size_t>(ClampedSlot(slot))];
}

}  // namespace lb::lane_rules
