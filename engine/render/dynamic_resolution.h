// Dynamic resolution: picks the 3D view's render scale from how long frames take, so the game
// holds its frame rate on a slow device and looks as sharp as a fast one affords.
//
// Rules: a frame's time is its work in milliseconds (from the frame's start to its pixels being
// done), never the wait for vsync or for the frame-rate cap. The scale moves one step at a time
// within [min_scale, max_scale]: down once the smoothed frame time is over the budget (at least
// `settle_frames` frames after the last change, so the change has shown in the times), up only
// after `settle_frames * 4` frames in a row under `headroom` of the budget, so it settles instead
// of swinging between two steps. A hitch counts as twice the budget at most. A mean under the
// budget can still hide frames over it, which a player sees as stutter: `misses_to_step_down`
// frames over the budget within `miss_window` frames at one scale step down at once (0: only the
// smoothed time does). Times that are not finite or negative are ignored. No GL here:
// the caller applies the scale (SetGlRenderScale) when AddFrame says it changed.
//
// Below full scale the view is drawn small and stretched over the frame, and the stretch costs
// about as much as the last tenth or so of the view's pixels: a scale just below 1 costs more than
// 1 itself. So the scales above `full_from` are never used: a step up from it goes straight to
// the full scale (max_scale 1), and a step down from full goes straight to it.
#pragma once

#include <array>

namespace lb::render {

class DynamicResolution {
 public:
  struct Options {
    float min_scale = 0.5f;
    float max_scale = 1.0f;
    float start_scale = 0.55f;
    float step = 0.05f;
    float full_from = 0.85f;  // the highest scale below full that is worth its stretch
    double budget_ms = 16.0;  // a 60 Hz frame with a little to spare
    double headroom = 0.75;   // frames under budget * headroom count towards a step up
    int settle_frames = 20;
    int misses_to_step_down = 3;  // 0 to kMostMisses
    int miss_window = 60;
  };
  static constexpr int kMostMisses = 8;

  explicit DynamicResolution(const Options& options);

  float scale() const { return scale_; }
  // Adds one frame's work time; true when the scale changed.
  bool AddFrame(double work_ms);

 private:
  Options options_;
  float scale_;
  double smoothed_ms_ = -1.0;  // < 0: no frame since the last change
  int frames_since_change_ = 0;
  int frames_with_headroom_ = 0;
  long frames_ = 0;
  // The frame numbers of the latest misses at this scale (a ring) and how many there have been.
  std::array<long, kMostMisses> misses_{};
  int miss_count_ = 0;
};

}  // namespace lb::render
