// Turns a polyline (LineDraw) into a ribbon of triangles that faces the camera.
//
// Each point gets two vertices, half the width to either side across the line's direction as seen
// from the camera; joints use the mean of the two segment directions so the ribbon stays unbroken.
// Repeated points are skipped; fewer than two distinct points give no triangles. Plain CPU code.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/line_draw.h"

namespace lb::render {

struct LineVertex {
  Vec3 position;
  Vec4 colour;
  friend bool operator==(const LineVertex&, const LineVertex&) = default;
};

// Appends two triangles a segment to `out` (a plain triangle list).
void BuildLineRibbon(const LineDraw& line, const Vec3& camera_position,
                     std::vector<LineVertex>& out);

}  // namespace lb::render
