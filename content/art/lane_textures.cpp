#include "content/art/lane_textures.h"

#include <cmath>
#include <vector>

#include "content/art/paint.h"
#include "content/art/parallel_rows.h"

namespace lb::art {

render::IntSize LaneBoardsSize(const LaneBoardsOptions& o) {
  return {std::max(o.width, 8), std::max(o.height, 8)};
}

render::TextureData MakeLaneBoardsTexture(const LaneBoardsOptions& o) {
  const render::IntSize size = LaneBoardsSize(o);
  const int w = size.width, h = size.height;
  const int boards = std::max(o.boards, 1);
  render::TextureData tex(w, h);
  const Vec3 maple_light = Rgb(236, 190, 128), maple_dark = Rgb(206, 150, 92);
  const Vec3 line_colour = Rgb(120, 78, 42), arrow_colour = Rgb(60, 28, 20);
  const float board_px = static_cast<float>(w) / static_cast<float>(boards);
  // What depends only on the board (its shade) or on the board and the row (the grain's slow
  // waver) is worked out once, not for every pixel.
  std::vector<float> shades(static_cast<size_t>(boards));
  for (int board = 0; board < boards; ++board)
    shades[static_cast<size_t>(board)] = Hash01(board, 0, o.seed);
  ParallelRows(h, [&](int first_row, int end_row) {
    std::vector<float> wobbles(static_cast<size_t>(boards));
    for (int y = first_row; y < end_row; ++y) {
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
      for (int board = 0; board < boards; ++board)
        wobbles[static_cast<size_t>(board)] =
            ValueNoise2(v * 6.0f, static_cast<float>(board) * 3.1f, o.seed + 11);
      for (int x = 0; x < w; ++x) {
        const float bx = (static_cast<float>(x) + 0.5f) / board_px;
        const int board = std::min(static_cast<int>(bx), boards - 1);
        const float across = bx - static_cast<float>(board);  // 0..1 within the board
        const float shade = shades[static_cast<size_t>(board)];
        // Grain: fine streaks along the board, wavering slowly.
        const float wobble = wobbles[static_cast<size_t>(board)];
        const float grain = Fbm2((across + wobble * 0.6f) * 7.0f, v * 90.0f + board * 17.0f, 3,
                                 o.seed + 3 + static_cast<uint32_t>(board));
        Vec3 c = Mix(maple_dark, maple_light, 0.35f + 0.45f * shade);
        c *= 0.9f + 0.18f * grain;
        // Board lines: a thin darker seam at each board edge.
        const float edge_px = std::min(across, 1.0f - across) * board_px;
        c = Mix(line_colour, c, SmoothStep(0.3f, 1.1f, edge_px));
        if (o.arrows) {
          // Arrows on boards 5, 10, 15, ... counted from either edge; the centre one furthest away.
          const int from_edge = std::min(board + 1, boards - board);
          if (from_edge % 5 == 0 && from_edge >= 5) {
            const int rank = (boards / 2 + 1 - from_edge) / 5;  // 0 for the centre arrow
            const float tip_v = o.arrows_v + o.arrow_length_v * 1.2f -
                                static_cast<float>(rank) * o.arrow_length_v * 0.5f;
            const float t = (tip_v - v) / o.arrow_length_v;  // 0 at the tip, 1 at the base
            if (t >= 0.0f && t <= 1.0f) {
              const float half_width = 0.5f * t;  // a triangle as wide as the board at its base
              const float d = std::abs(across - 0.5f) - half_width;
              c = Mix(arrow_colour, c, SmoothStep(-0.04f, 0.04f, d));
            }
          }
        }
        tex.SetColour(x, y, Vec4(c, 1.0f));
      }
    }
  });
  return tex;
}

}  // namespace lb::art
