#include "engine/render/batch_merge.h"

#include <algorithm>
#include <cmath>

namespace lb::render {
namespace {

constexpr int kMaxGridCells = 64;  // per axis
constexpr uint32_t kMaxKeyPart = 0xFFFF;
constexpr int64_t kWorkPerQuad = 256;
constexpr int64_t kWorkBase = 1 << 16;

bool Overlap(float ax0, float ay0, float ax1, float ay1, float bx0, float by0, float bx1,
             float by1) {
  return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

// Submission order, unchanged (from `first_quad` on): the answer when regrouping would cost more
// than it saves.
void CopyAsSubmitted(const QuadBatch& batch, MergedBatch2D& out, size_t first_quad) {
  const std::vector<Vertex2D>& vertices = batch.Vertices();
  out.vertices.assign(vertices.begin() + static_cast<std::ptrdiff_t>(first_quad) * 4,
                      vertices.end());
  out.runs.clear();
  for (Batch2DRun run : batch.Runs()) {
    const size_t end = run.first_quad + run.quad_count;
    if (end <= first_quad) continue;
    const size_t first = std::max<size_t>(run.first_quad, first_quad);
    run.first_quad = static_cast<uint32_t>(first - first_quad);
    run.quad_count = static_cast<uint32_t>(end - first);
    if (run.quad_count > 0) out.runs.push_back(run);
  }
}

}  // namespace

void BatchMerger::BuildGrid(const Bounds& all, size_t quads) {
  // About four quads a cell: fewer cells to visit, a few more bounds to compare.
  const int cells = std::clamp(
      static_cast<int>(std::ceil(std::sqrt(static_cast<double>(quads) / 4.0))), 1, kMaxGridCells);
  grid_w_ = grid_h_ = cells;
  cell_x0_ = all.x0;
  cell_y0_ = all.y0;
  cell_w_ = std::max((all.x1 - all.x0) / static_cast<float>(cells), 1e-3f);
  cell_h_ = std::max((all.y1 - all.y0) / static_cast<float>(cells), 1e-3f);
  cells_.resize(static_cast<size_t>(grid_w_) * grid_h_);
  for (std::vector<CellEntry>& cell : cells_) cell.clear();
}

uint32_t BatchMerger::LayerOf(size_t quad, uint32_t state) {
  const Bounds& b = bounds_[quad];
  if (!(b.x0 < b.x1 && b.y0 < b.y1)) return 0;  // clipped away: overlaps nothing
  const auto cell_range = [](float lo, float hi, float origin, float size, int count) {
    const int a = std::clamp(static_cast<int>(std::floor((lo - origin) / size)), 0, count - 1);
    const int z = std::clamp(static_cast<int>(std::floor((hi - origin) / size)), 0, count - 1);
    return std::pair<int, int>(a, z);
  };
  const auto [cx0, cx1] = cell_range(b.x0, b.x1, cell_x0_, cell_w_, grid_w_);
  const auto [cy0, cy1] = cell_range(b.y0, b.y1, cell_y0_, cell_h_, grid_h_);
  uint32_t layer = 0;
  for (int cy = cy0; cy <= cy1; ++cy) {
    for (int cx = cx0; cx <= cx1; ++cx) {
      const std::vector<CellEntry>& cell = cells_[static_cast<size_t>(cy) * grid_w_ + cx];
      work_left_ -= static_cast<int64_t>(cell.size()) + 1;
      for (const CellEntry& o : cell) {
        if (!Overlap(b.x0, b.y0, b.x1, b.y1, o.bounds.x0, o.bounds.y0, o.bounds.x1, o.bounds.y1))
          continue;
        layer = std::max(layer, o.layer + (o.state == state ? 0u : 1u));
      }
    }
  }
  const CellEntry entry{b, layer, state};
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      cells_[static_cast<size_t>(cy) * grid_w_ + cx].push_back(entry);
  return layer;
}

void BatchMerger::Merge(const QuadBatch& batch, MergedBatch2D& out, size_t first_quad) {
  const size_t n = batch.QuadCount();
  out.vertices.clear();
  out.runs.clear();
  if (first_quad >= n) return;
  const std::vector<Vertex2D>& vertices = batch.Vertices();

  // Each quad's draw state and screen bounds.
  states_.clear();
  state_.resize(n);
  bounds_.resize(n);
  Bounds all{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Batch2DRun& run : batch.Runs()) {
    uint32_t state = 0;
    while (state < states_.size() && !states_[state].SameState(run)) ++state;
    if (state == states_.size()) states_.push_back(run);
    for (uint32_t q = run.first_quad; q < run.first_quad + run.quad_count; ++q) {
      state_[q] = state;
      Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
      for (int i = 0; i < 4; ++i) {
        const Vertex2D& v = vertices[static_cast<size_t>(q) * 4 + i];
        b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
      }
      if (run.clip)
        b = {std::max(b.x0, run.clip->x), std::max(b.y0, run.clip->y),
             std::min(b.x1, run.clip->Right()), std::min(b.y1, run.clip->Top())};
      if (q < first_quad) b = {0.0f, 0.0f, 0.0f, 0.0f};  // left out: overlaps nothing
      bounds_[q] = b;
      if (b.x0 < b.x1 && b.y0 < b.y1)
        all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
               std::max(all.y1, b.y1)};
    }
  }
  if (states_.size() == 1 || states_.size() > kMaxKeyPart) {  // nothing to gain, or too varied
    CopyAsSubmitted(batch, out, first_quad);
    return;
  }
  if (all.x0 > all.x1) all = {0.0f, 0.0f, 1.0f, 1.0f};

  // Layers, finding overlaps through a coarse grid of the quads' screen area.
  BuildGrid(all, n);
  layer_.resize(n);
  uint32_t layers = 0;
  // Many large overlapping quads make the search quadratic; past this much work, give up.
  work_left_ = static_cast<int64_t>(n) * kWorkPerQuad + kWorkBase;
  for (size_t q = 0; q < n && work_left_ >= 0; ++q) {
    layer_[q] = LayerOf(q, state_[q]);
    layers = std::max(layers, layer_[q] + 1);
  }
  if (work_left_ < 0 || layers > kMaxKeyPart) {
    CopyAsSubmitted(batch, out, first_quad);
    return;
  }

  // Within a layer, states in order of first appearance, except that the state the previous layer
  // ended with goes first and a state the next layer starts with goes last, so runs join across.
  const size_t state_count = states_.size();
  layer_states_.resize(layers);
  for (std::vector<uint32_t>& list : layer_states_) list.clear();
  std::vector<int32_t> rank(static_cast<size_t>(layers) * state_count, -1);
  for (size_t q = 0; q < n; ++q) {
    int32_t& r = rank[layer_[q] * state_count + state_[q]];
    if (r < 0) {
      r = 0;
      layer_states_[layer_[q]].push_back(state_[q]);
    }
  }
  // Moves `state` to the front or the back of `list` (keeping the others' order), if it is there.
  const auto move_to = [](std::vector<uint32_t>& list, uint32_t state, bool front) {
    const auto it = std::find(list.begin(), list.end(), state);
    if (it == list.end()) return false;
    if (front) {
      std::rotate(list.begin(), it, it + 1);
    } else {
      std::rotate(it, it + 1, list.end());
    }
    return true;
  };
  for (uint32_t l = 0; l < layers; ++l) {
    std::vector<uint32_t>& list = layer_states_[l];
    if (l > 0) move_to(list, layer_states_[l - 1].back(), true);
    if (l + 1 < layers && list.size() > 1) {
      for (const uint32_t next : layer_states_[l + 1])
        if (next != list.front() && move_to(list, next, false)) break;
    }
    for (size_t i = 0; i < list.size(); ++i)
      rank[l * state_count + list[i]] = static_cast<int32_t>(i);
  }

  // A counting sort by (layer, rank): quads of one bucket stay in submission order.
  const size_t buckets = static_cast<size_t>(layers) * state_count;
  bucket_start_.assign(buckets + 1, 0);
  const auto bucket_of = [&](size_t q) {
    return layer_[q] * state_count + static_cast<size_t>(rank[layer_[q] * state_count + state_[q]]);
  };
  for (size_t q = 0; q < n; ++q) ++bucket_start_[bucket_of(q) + 1];
  for (size_t b = 0; b < buckets; ++b) bucket_start_[b + 1] += bucket_start_[b];
  order_.resize(n);
  for (size_t q = 0; q < n; ++q) order_[bucket_start_[bucket_of(q)]++] = static_cast<uint32_t>(q);

  out.vertices.reserve((n - first_quad) * 4);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t q = order_[i];
    if (q < first_quad) continue;
    const auto first = vertices.begin() + static_cast<std::ptrdiff_t>(q) * 4;
    out.vertices.insert(out.vertices.end(), first, first + 4);
    const Batch2DRun& state = states_[state_[q]];
    if (out.runs.empty() || !out.runs.back().SameState(state)) {
      Batch2DRun run = state;
      run.first_quad = static_cast<uint32_t>(out.vertices.size() / 4 - 1);
      run.quad_count = 0;
      out.runs.push_back(run);
    }
    ++out.runs.back().quad_count;
  }
}

}  // namespace lb::render
