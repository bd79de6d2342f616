// Frame pacing for a window: the frame rate the runner paces to (RunnerHooks::target_frame_rate).
//
// With vsync, presenting waits for the display, so nothing more is paced. Without it (virtual
// displays, some drivers), frames are paced to the display's refresh rate, or to 60 a second when
// the display does not say, so the game never keeps cores busy drawing frames nobody sees; a game
// that asks for fewer frames than the display shows gets what it asks for. The game's own target
// is left as the game set it.
#pragma once

namespace lb {

inline constexpr int kUnknownRefreshRate = 60;

// 0 (no pacing) with vsync; otherwise the rate to pace to. `display_refresh` 0: unknown;
// `game_target` 0 or less: the game asks for no particular rate.
int PacedFrameRate(bool vsync, int display_refresh, int game_target);

}  // namespace lb
