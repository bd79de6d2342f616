// The one home of the game's coordinate and angle conventions.
//
// World: x across the lane (to the right as the bowler sees it), y up, z down the lane. Rotations
// are quaternions; Euler angles are degrees, composed roll about z first, then pitch about x, then
// yaw about y (q = yaw * pitch * roll), and read back in [0, 360). Pitch +23 looks down the lane at
// a slant, positive yaw turns the forward axis (+z) towards +x. Nothing else in the game converts
// angles by hand.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// Rotation from Euler degrees (pitch x, yaw y, roll z).
Quat EulerToQuat(const Vec3& degrees);
// Euler degrees of a rotation, each in [0, 360).
Vec3 QuatToEuler(const Quat& q);

// An angle wrapped into [0, 360).
float WrapAngle360(float degrees);
// The shortest signed difference from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to);

inline Vec3 ForwardOf(const Quat& q) {
  return q * kForward;
}
inline Vec3 UpOf(const Quat& q) {
  return q * kUp;
}
inline Vec3 RightOf(const Quat& q) {
  return q * kRight;
}

// The rotation whose forward axis is `forward` and whose up axis leans towards `up`. A zero forward
// gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

// Angle in degrees between two vectors; 0 when either is (nearly) zero.
float AngleBetween(const Vec3& a, const Vec3& b);

// A vector of length one, or zero when the input is shorter than 1e-5.
Vec3 NormalizeOrZero(const Vec3& v);

// Critically damped smoothing towards a target, as a game engine's SmoothDamp: `velocity` is
// carried from call to call. A smooth time of 0 (or less) lands on the target at once.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time,
                float delta_time);

// Corner `i` (0 to 7) of a box given by its centre and half extent: bit 0 of `i` picks the +x side,
// bit 1 the +y side, bit 2 the +z side.
inline Vec3 BoxCorner(const Vec3& centre, const Vec3& half_extent, int i) {
  return centre +
         half_extent * Vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
}

inline float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace lb
