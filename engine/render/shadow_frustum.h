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

// How many texels tall the sphere around a mesh's bounds (`half_extent` of its vertices' box, in
// the mesh's space) stands in a `map_size` square map that `light_mvp` (mesh space to the map's
// clip space, an orthographic projection such as ShadowViewProjection's) draws it into: the
// larger of its spans across the map's two axes.
float SphereTexels(const Mat4& light_mvp, const Vec3& half_extent, int map_size);

// Whether any of a box (`centre`, `half_extent`, in a mesh's space) can take a shadow from the map:
// `to_map` takes the mesh's space to the map's coordinates (0 to 1 across it, depth 0 to 1). A box
// wholly off one of the map's sides takes none (off the sides a tap reads lit: the map's outer ring
// of texels holds no caster), nor one wholly beyond its far side (not shadowed there).
bool ReachesShadowMap(const Mat4& to_map, const Vec3& centre, const Vec3& half_extent);

}  // namespace lb::render
