// Where a world point appears on the screen through the main camera, in pixels with the origin at
// the bottom-left (the pointer's convention), as the renderer draws it.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace lb::autoplay {

// Empty when there is no camera or the point is behind it.
std::optional<Vec2> WorldToScreen(const Vec3& world);

}  // namespace lb::autoplay
