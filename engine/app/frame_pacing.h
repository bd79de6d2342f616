// Frame pacing for a window: the frame rate the runner paces to (RunnerHooks::target_frame_rate).
//
// When presenting waits for the display (vsync), nothing more is paced. Without it (virtual
// displays, some drivers), frames are paced to the display's refresh rate, or to 60 a second when
// the display does not say, so the game never keeps cores busy drawing frames nobody sees; a game
// that asks for fewer frames than the display shows gets what it asks for. The game's own target
// is left as the game set it.
//
// Some drivers accept vsync and then present at once (SDL's offscreen video), so a window's claim
// is checked against what its frames take: presenting waits for the display only if a frame, from
// its start until the swap returns (the pacing's own wait left out), takes most of a refresh.
#pragma once

namespace lb {

inline constexpr int kUnknownRefreshRate = 60;

// 0 (no pacing) when presenting waits for the display; otherwise the rate to pace to.
// `display_refresh` 0 or less: unknown; `game_target` 0 or less: the game asks for no rate.
int PacedFrameRate(bool presenting_waits, int display_refresh, int game_target);

// Whether presenting really waits for the display: vsync is claimed, and frames (mean
// milliseconds from a frame's start until its swap returns) take at least three quarters of a
// refresh. With no frames measured yet (`mean_frame_ms` 0 or less) the claim is believed.
bool PresentingWaitsForDisplay(bool vsync_claimed, double mean_frame_ms, int display_refresh);

}  // namespace lb
