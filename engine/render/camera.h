// The camera a frame is seen through, and the one place world points become screen pixels.
//
// The world is x right, y up, z forward (a left-handed frame: the game's coordinates), while GL
// views look down -z in a right-handed frame. The view matrix therefore holds the game's one mirror
// (z is negated after the inverse camera transform) so that, looking down +z, +x is on the right of
// the screen. Because a mirror flips the apparent winding, the GL renderer treats clockwise on
// screen as front-facing; meshes need not know about any of this (see mesh_data.h).
// Screen pixels have their origin at the bottom-left of the viewport.
#pragma once

#include "engine/core/math.h"

namespace lb::render {

struct Camera {
  Vec3 position{0.0f, 0.0f, 0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float vertical_fov_degrees = 60.0f;
  float near_plane = 0.3f;
  float far_plane = 1000.0f;
  int viewport_width = 540;
  int viewport_height = 960;

  friend bool operator==(const Camera&, const Camera&) = default;
  float Aspect() const {
    return viewport_height > 0 ? static_cast<float>(viewport_width) / viewport_height : 1.0f;
  }
};

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// World to GL view space, with the mirror described above.
Mat4 ViewMatrix(const Camera& camera);
// GL perspective projection (clip z in [-1, 1]).
Mat4 ProjectionMatrix(const Camera& camera);
inline Mat4 ViewProjection(const Camera& camera) {
  return ProjectionMatrix(camera) * ViewMatrix(camera);
}

// Screen pixel position (x right, y up, origin bottom-left) and, in z, the distance in front of
// the camera along its forward axis. z <= 0 means the point is behind the camera and x, y are
// meaningless.
Vec3 WorldToScreen(const Camera& camera, const Vec3& world);

// The ray from the camera through a screen pixel (origin bottom-left), for pointer picking.
Ray ScreenPointToRay(const Camera& camera, const Vec2& pixel);

}  // namespace lb::render
