// Procedural meshes for the lane, the ball and the interface: sphere, box, surface of revolution
// (lathe), rounded rectangle, disc and ring.
//
// Every mesh has normals and texture coordinates and follows mesh_data.h's winding rule (the front
// face's cross product points outward). Sizes are world units; meshes are centred on the origin
// unless a function says otherwise. Texture u runs to the right and v up as a face is seen from
// outside (in the game's view, where +x is on the right looking down +z). Segment counts are
// clamped to sensible minimums, so any input gives a valid mesh.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_data.h"

namespace lb::art {

// A UV sphere: u around the equator (seam at +z, the side facing away from the camera), v from the
// bottom pole (0) to the top (1), so an equirectangular texture wraps it.
render::MeshData MakeSphere(float radius, int segments = 32, int rings = 16);

// A box of the given full size; each face maps its texture once (u along the face's width).
render::MeshData MakeBox(const Vec3& size);

// A surface of revolution about the y axis. `profile` is (radius, height) points from bottom to
// top; points with radius 0 close the ends. Normals come from the profile's slope (smooth shading);
// u runs around (0..1), v is the height from the profile's lowest point (0) to its highest (1), so
// stripes painted at heights land where they should. Fewer than two points give an empty mesh.
render::MeshData MakeLathe(const std::vector<Vec2>& profile, int segments = 16);

// A flat rounded rectangle in the x-y plane, facing -z (towards a camera looking down +z), centred
// on the origin, uv 0..1 across its bounds.
render::MeshData MakeRoundedRect(float width, float height, float corner_radius,
                                 int corner_segments = 6);

// A disc in the x-z plane facing up (+y); uv maps the disc's bounding square.
render::MeshData MakeDisc(float radius, int segments = 32);

// A flat ring in the x-z plane facing up; u around, v from inner (0) to outer (1) edge.
render::MeshData MakeRing(float inner_radius, float outer_radius, int segments = 32);

}  // namespace lb::art
