// A polyline drawn in the 3D view (the aim line): points in world space joined by a flat ribbon of
// `width` world units that turns to face the camera.
//
// Rules: fewer than two points draw nothing; repeated points are skipped. The colour's alpha
// blends; lines are unlit and drawn after opaque meshes.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace lb::render {

struct LineDraw {
  std::vector<Vec3> points;
  float width = 0.5f;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  // Optional per-end fade: the alpha at the last point as a fraction of the first.
  float end_alpha = 1.0f;
};

}  // namespace lb::render
