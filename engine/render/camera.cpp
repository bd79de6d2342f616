/*
 * Converts both ways between world points and viewport pixels. WorldToScreen runs a point through
 * the view matrix, the projection and the viewport scale. ScreenPointToRay goes back by
 * trigonometry instead of inverting those matrices, so a change to the field of view, aspect or
 * mirror must be made on both paths.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace lb::render {

Mat4 ViewMatrix(const Camera& camera) {
  const Mat4 camera_to_world =
      glm::translate(Mat4(1.0f), camera.position) * glm::mat4_cast(glm::normalize(camera.rotation));
  const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
  return mirror * glm::inverse(camera_to_world);
}

Mat4 ProjectionMatrix(const Camera& camera) {
  return glm::perspective(camera.vertical_fov_degrees * kDegToRad, camera.Aspect(),
                          camera.near_plane, camera.far_plane);
}

Vec3 WorldToScreen(const Camera& camera, const Vec3& world) {
  const Vec4 view = ViewMatrix(camera) * Vec4(world, 1.0f);
  const Vec4 clip = ProjectionMatrix(camera) * view;
  const float depth = -view.z;  // distance along the camera's forward axis
  // Leaving here keeps the division by w from projecting a point behind the camera onto the
  // screen, flipped; the caller still gets the depth to test.
  if (depth <= 0.0f || clip.w == 0.0f) return {0.0f, 0.0f, depth};
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(camera.viewport_width),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(camera.viewport_height), depth};
}

Ray ScreenPointToRay(const Camera& camera, const Vec2& pixel) {
  const float w = static_cast<float>(camera.viewport_width > 0 ? camera.viewport_width : 1);
  const float h = static_cast<float>(camera.viewport_height > 0 ? camera.viewport_height : 1);
  // At width 540, pixel 405 gives 0.75 * 2 - 1 = 0.5.
  const float ndc_x = pixel.x / w * 2.0f - 1.0f;
  const float ndc_y = pixel.y / h * 2.0f - 1.0f;
  const float tan_half = std::tan(camera.vertical_fov_degrees * kDegToRad * 0.5f);
  // In camera space (before the mirror): x right, y up, z forward.
  const Vec3 local(ndc_x * tan_half * camera.Aspect(), ndc_y * tan_half, 1.0f);
  const Quat q = glm::normalize(camera.rotation);
  return {camera.position, glm::normalize(q * local)};
}

}  // namespace lb::render
