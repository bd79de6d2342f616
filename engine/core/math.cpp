#include "engine/core/math.h"

#include <cmath>

namespace lb {

Quat EulerToQuat(const Vec3& degrees) {
  const Quat yaw = glm::angleAxis(degrees.y * kDegToRad, kUp);
  const Quat pitch = glm::angleAxis(degrees.x * kDegToRad, kRight);
  const Quat roll = glm::angleAxis(degrees.z * kDegToRad, kForward);
  return glm::normalize(yaw * pitch * roll);
}

float WrapAngle360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  // Values a hair below 360 that print as 360 are folded to 0 so that readers see one range.
  if (a > 359.9999f) a = 0.0f;
  return a;
}

float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

Vec3 QuatToEuler(const Quat& q) {
  // R = Ry * Rx * Rz. With glm's column-major storage, element (row r, column c) is m[c][r].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float m12 = m[2][1];
  const float sx = Clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);  // m02, m22
    z = std::atan2(m[0][1], m[1][1]);  // m10, m11
  } else {
    // Looking straight up or down: roll and yaw share an axis; put it all in yaw.
    y = std::atan2(-m[0][2], m[0][0]);  // -m20, m00
  }
  return {WrapAngle360(x * kRadToDeg), WrapAngle360(y * kRadToDeg), WrapAngle360(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: pick any perpendicular right axis.
    r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(1.0f);
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(const Vec3& a, const Vec3& b) {
  const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  const float c = Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * kRadToDeg;
}

Vec3 NormalizeOrZero(const Vec3& v) {
  const float len = glm::length(v);
  if (len < 1e-5f) return Vec3(0.0f);
  return v / len;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time,
                float delta_time) {
  if (smooth_time <= 0.0f || delta_time <= 0.0f) {
    if (smooth_time <= 0.0f) velocity = Vec3(0.0f);
    return smooth_time <= 0.0f ? target : current;
  }
  // The usual critically damped spring, integrated with a rational approximation of exp.
  const float omega = 2.0f / smooth_time;
  const float x = omega * delta_time;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + omega * change) * delta_time;
  velocity = (velocity - omega * temp) * e;
  Vec3 output = target + (change + temp) * e;
  // Do not overshoot.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = (output - target) / delta_time;
  }
  return output;
}

}  // namespace lb
