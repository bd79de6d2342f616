// The aiming aids' looks, made once per renderer: the spin indicator's arc (a band from -30 to +30
// degrees, green in the middle warming to orange and red at the ends, so the spin reads at a
// glance) with its swinging needle, and the ball-rotate handle's ring with two arrows that say
// "slide sideways". Everything is unlit, so it reads the same under any lane theme's light.
//
// Geometry: the arc and the needle lie in their object's xy plane around the pivot, the needle
// pointing up (+y), the arc centred on +y; the ring and arrows lie flat in the xz plane.
#pragma once

#include "engine/render/renderer.h"

namespace lb::content {

struct AidArt {
  render::MeshHandle spin_arc;
  render::MaterialHandle spin_arc_material;
  render::MeshHandle spin_needle;
  render::MaterialHandle spin_needle_material;
  render::MeshHandle handle_ring;
  render::MaterialHandle handle_ring_material;
  render::MeshHandle handle_arrows;
  render::MaterialHandle handle_arrow_material;
};

// Made on first use for `renderer` and kept for the run.
const AidArt& AidArtFor(render::Renderer& renderer);

// The mesh data, for tests.
render::MeshData MakeSpinArc(float inner_radius, float outer_radius, float half_angle_degrees,
                             int segments);
render::MeshData MakeSpinNeedle(float length);
render::MeshData MakeHandleArrows(float distance, float size);

}  // namespace lb::content
