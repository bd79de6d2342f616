/*
 * Chooses a pacing rate and judges a vsync claim by arithmetic on the arguments alone, keeping no
 * state.
 */
#include "engine/app/frame_pacing.h"

#include <algorithm>

namespace lb {

int PacedFrameRate(bool presenting_waits, int display_refresh, int game_target) {
  if (presenting_waits) return 0;
  const int display = display_refresh > 0 ? display_refresh : kUnknownRefreshRate;
  return game_target > 0 ? std::min(display, game_target) : display;
}

bool PresentingWaitsForDisplay(bool vsync_claimed, double mean_frame_ms, int display_refresh) {
  if (!vsync_claimed) return false;
  if (mean_frame_ms <= 0.0) return true;
  const int refresh = display_refresh > 0 ? display_refresh : kUnknownRefreshRate;
  // At 60 Hz the limit is 12.5 ms: a 16.7 ms mean passes, 2 ms does not.
  return mean_frame_ms >= 0.75 * 1000.0 / refresh;
}

}  // namespace lb
