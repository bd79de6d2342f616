// The lane's surface: glossy maple boards with visible board lines and the aiming arrows.
//
// The texture covers the lane's width across u (u = 0 at the left edge as the bowler sees it) and
// a stretch of its length along v (v = 0 nearest the bowler). Each board has its own shade and
// grain; the arrows are dark chevrons pointing down the lane in the usual V, on every fifth board.
#pragma once

#include <cstdint>

#include "engine/render/texture_data.h"

namespace lb::art {

struct LaneBoardsOptions {
  int width = 512;    // pixels across the lane
  int height = 1024;  // pixels along it
  int boards = 39;
  bool arrows = true;
  float arrows_v = 0.35f;        // where the arrow nearest the bowler's centre sits, 0..1 along v
  float arrow_length_v = 0.04f;  // the length of one arrow, in v
  uint32_t seed = 7;
};

// The size MakeLaneBoardsTexture paints for these options (at least 8 x 8).
render::IntSize LaneBoardsSize(const LaneBoardsOptions& options = {});
render::TextureData MakeLaneBoardsTexture(const LaneBoardsOptions& options = {});

}  // namespace lb::art
