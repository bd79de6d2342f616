/*
 * Redraws the aim line each frame by following a ray from the ball and bouncing it off what it
 * hits. The path ends at a pin, at a miss, or when the bounces run out.
 */
#include "game/lane/ball_line_controller.h"

#include "engine/graphics/scene_components.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_system.h"

namespace lb {

void BallLineController::Awake() {
  _lineRenderer = gameObject().GetComponent<LineRenderer>();
}

void BallLineController::Update() {
  LineRenderer* line = _lineRenderer.get();
  if (line == nullptr) return;
  Vec3 origin = transform().position();
  Vec3 dir = NormalizeOrZero(transform().forward());
  // With no reflections allowed, the line keeps just this one point.
  std::vector<Vec3> points{origin};
  if (reflections > 0) {
    // The ray starts inside the ball; the ball's own collider is skipped.
    const Collider* own = gameObject().GetComponentInParent<Collider>();
    float remaining = maxLength;
    for (int i = 0; i < reflections; ++i) {
      const std::optional<RaycastHit> hit = physics_query::Raycast(origin, dir, remaining, own);
      if (!hit) {
        points.push_back(origin + dir * remaining);
        break;
      }
      points.push_back(hit->point);
      // Mirrors the direction about the surface: (0.6, 0, 0.8) against normal (-1, 0, 0) becomes
      // (-0.6, 0, 0.8).
      dir = NormalizeOrZero(dir - 2.0f * glm::dot(dir, hit->normal) * hit->normal);
      if (hit->gameObject != nullptr && hit->gameObject->CompareTag("pin")) break;
      // maxLength covers the whole path, so each segment shortens the next ray.
      remaining -= glm::distance(origin, hit->point);
      origin = hit->point;
      own = hit->collider;  // do not hit the same face again at distance zero
    }
  }
  line->SetPositions(std::move(points));
}

}  // namespace lb
