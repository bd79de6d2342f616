// Fits the directional light's shadow map to a world-space box.
//
// The light looks along its direction; the orthographic frustum is the box's eight corners seen
// from the light, so everything in the box lands on the map and the map's texels are spent on
// nothing else. A tight box gives crisp shadows. Plain CPU code.
#pragma once

#include "engine/core/math.h"
#include "engine/render/lighting.h"

namespace lb::render {

// World to shadow-map clip space (x, y, z in [-1, 1] for every point of the region).
Mat4 ShadowViewProjection(const DirectionalLight& light);

}  // namespace lb::render
