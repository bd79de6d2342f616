#include "engine/app/frame_pacing.h"

#include <algorithm>

namespace lb {

int PacedFrameRate(bool vsync, int display_refresh, int game_target) {
  if (vsync) return 0;
  const int display = display_refresh > 0 ? display_refresh : kUnknownRefreshRate;
  return game_target > 0 ? std::min(display, game_target) : display;
}

}  // namespace lb
