/*
 * Multiplies the point by the main camera's view-projection matrix, divides by w, and stretches
 * the result over the viewport.
 */
#include "game/autoplay/screen_projection.h"

#include "engine/graphics/render_system.h"

namespace lb::autoplay {

std::optional<Vec2> WorldToScreen(const Vec3& world) {
  const RenderSystem* render = RenderSystem::Current();
  if (render == nullptr) return std::nullopt;
  const std::optional<render::Camera> camera = render->MainCamera();
  if (!camera) return std::nullopt;
  const glm::vec4 clip = render::ViewProjection(*camera) * glm::vec4(world, 1.0f);
  // A w at or below zero would put a point behind the camera mirrored on the screen.
  if (clip.w <= 1e-4f) return std::nullopt;
  const Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
  // Maps -1..1 to 0..size: an ndc x of 0.5 on a 1000-pixel-wide viewport gives 750.
  return Vec2{(ndc.x + 1.0f) * 0.5f * static_cast<float>(camera->viewport_width),
              (ndc.y + 1.0f) * 0.5f * static_cast<float>(camera->viewport_height)};
}

}  // namespace lb::autoplay
