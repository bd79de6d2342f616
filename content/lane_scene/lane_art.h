// The lane's renderer resources: meshes, textures and materials for the lane pieces, pins, balls
// and aiming aids, made once per renderer.
#pragma once

#include <vector>

#include "engine/render/renderer.h"

namespace lb::content {

struct LaneArt {
  render::MeshHandle lane_surface;
  render::MaterialHandle lane_boards;
  render::MeshHandle unit_box;  // 1 x 1 x 1, scaled by each piece's object
  render::MaterialHandle gutter;
  render::MaterialHandle side_board;
  render::MaterialHandle dark;
  render::MaterialHandle deck;
  render::MeshHandle pin;
  std::vector<render::MaterialHandle> pin_looks;
  render::MeshHandle ball;
  std::vector<render::MaterialHandle> ball_variants;  // 3 per design
  render::MeshHandle indicator_arrow;
  render::MaterialHandle indicator;
  render::MeshHandle handle_ring;
  render::MaterialHandle handle;
};

// The lane surface's box (boards and deck as one piece, its top at y = 0).
Vec3 LaneSurfaceSize();

// Made on first use for `renderer` and kept for the run.
const LaneArt& LaneArtFor(render::Renderer& renderer);

}  // namespace lb::content
