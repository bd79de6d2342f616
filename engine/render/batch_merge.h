// Regroups a frame's 2D quads into as few draw calls as the picture allows.
//
// Interface art and text alternate textures (a panel, its label, the next panel...), which in
// submission order is one draw call per widget. Quads that do not overlap may be drawn in any order
// without changing a pixel, so each quad is given a layer: one above the highest earlier quad it
// overlaps that has other draw state (texture, clip, shader), or the same layer as an overlapping
// quad with the same state. Drawing layer by layer, runs of one state in submission order, keeps
// every overlapping pair in its submission order, while the quads of one state across a layer merge
// into one run. Overlap is tested on each quad's screen bounds (clipped to its clip rect), which
// only ever makes batching more cautious, never wrong. Deterministic: the same batch always gives
// the same order. No GL here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/quad_batch.h"

namespace lb::render {

struct MergedBatch2D {
  std::vector<Vertex2D> vertices;  // four a quad, in draw order
  std::vector<Batch2DRun> runs;    // first_quad and quad_count index `vertices` by quads
};

class BatchMerger {
 public:
  // Fills `out` with the quads of `batch` in draw order, leaving out those submitted before
  // `first_quad` (hidden under a later quad that covers the frame). Reuses its buffers between
  // frames.
  void Merge(const QuadBatch& batch, MergedBatch2D& out, size_t first_quad = 0);

 private:
  struct Bounds {
    float x0, y0, x1, y1;
  };
  void BuildGrid(const Bounds& all, size_t quads);
  uint32_t LayerOf(size_t quad, uint32_t state);

  std::vector<Bounds> bounds_;
  std::vector<uint32_t> state_;  // index into states_ per quad
  std::vector<uint32_t> layer_;
  std::vector<Batch2DRun> states_;
  std::vector<std::vector<uint32_t>> layer_states_;  // states present in each layer, in draw order
  // A quad as the grid holds it: its bounds and what its layer was worked out as.
  struct CellEntry {
    Bounds bounds;
    uint32_t layer;
    uint32_t state;
  };
  std::vector<std::vector<CellEntry>> cells_;
  std::vector<uint32_t> order_;
  std::vector<size_t> bucket_start_;
  int64_t work_left_ = 0;
  int grid_w_ = 0, grid_h_ = 0;
  float cell_x0_ = 0.0f, cell_y0_ = 0.0f, cell_w_ = 1.0f, cell_h_ = 1.0f;
};

}  // namespace lb::render
