/*
 * Splits the widget's matrix into scale, rotation and origin, because quads are drawn as upright
 * rects plus an angle and a pivot. Group alpha is multiplied in here, and quads with no area or no
 * visible alpha are dropped before they reach the renderer.
 */
#include "engine/ui/ui_draw_context.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace lb::ui {

Vec2 UiDrawContext::Scale() const {
  return {glm::length(Vec2(matrix[0])), glm::length(Vec2(matrix[1]))};
}

float UiDrawContext::RotationDegrees() const {
  return glm::degrees(std::atan2(matrix[0][1], matrix[0][0]));
}

void UiDrawContext::EmitQuad(const render::Quad2D& quad) const {
  EmitQuads(&quad, 1);
}

void UiDrawContext::EmitQuads(const render::Quad2D* quads, int count) const {
  if (renderer == nullptr) return;
  const Vec2 scale = Scale();
  const float rotation = RotationDegrees();
  const Vec2 origin(matrix[3]);  // the local origin (the pivot) on screen
  for (int i = 0; i < count; ++i) {
    const render::Quad2D& q = quads[i];
    if (q.rect.width <= 0.0f || q.rect.height <= 0.0f) continue;
    render::Quad2D out = q;
    out.colour.a *= alpha;
    if (out.top_colour) out.top_colour->a *= alpha;
    if (out.MostAlpha() <= 0.0f) continue;
    // Unrotated on screen, then turned about the local origin.
    out.rect = {origin.x + q.rect.x * scale.x, origin.y + q.rect.y * scale.y,
                q.rect.width * scale.x, q.rect.height * scale.y};
    out.rotation_degrees = rotation;
    // The pivot is a fraction of the quad's own size and may lie outside 0..1. With origin 100,
    // scale 2, local x -20 and width 40, the rect starts at 60 and is 80 wide, so the pivot is 40
    // / 80 = 0.5.
    out.pivot = {(origin.x - out.rect.x) / out.rect.width,
                 (origin.y - out.rect.y) / out.rect.height};
    renderer->DrawQuad2D(out);
  }
}

}  // namespace lb::ui
