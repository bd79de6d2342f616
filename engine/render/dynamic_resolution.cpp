#include "engine/render/dynamic_resolution.h"

#include <algorithm>
#include <cmath>

namespace lb::render {

namespace {

// The weight of the newest frame in the smoothed time: about the last ten frames count.
constexpr double kSmoothing = 0.1;

}  // namespace

DynamicResolution::DynamicResolution(const Options& options) : options_(options) {
  if (options_.max_scale < options_.min_scale) std::swap(options_.min_scale, options_.max_scale);
  options_.step = std::max(options_.step, 0.01f);
  options_.settle_frames = std::max(options_.settle_frames, 1);
  options_.misses_to_step_down = std::clamp(options_.misses_to_step_down, 0, kMostMisses);
  scale_ = std::clamp(options_.start_scale, options_.min_scale, options_.max_scale);
}

bool DynamicResolution::AddFrame(double work_ms) {
  if (!std::isfinite(work_ms) || work_ms < 0.0) return false;
  // A hitch (a scene loading, a shader compiling) counts as no more than twice the budget: it says
  // nothing about the frames to come.
  const double ms = std::min(work_ms, options_.budget_ms * 2.0);
  smoothed_ms_ = smoothed_ms_ < 0.0 ? ms : smoothed_ms_ + (ms - smoothed_ms_) * kSmoothing;
  ++frames_since_change_;
  ++frames_;
  bool missing = false;
  if (const int wanted = options_.misses_to_step_down; wanted > 0 && work_ms > options_.budget_ms) {
    // The slot written next holds the oldest of the latest `wanted` misses.
    misses_[static_cast<size_t>(miss_count_ % wanted)] = frames_;
    ++miss_count_;
    const long oldest = misses_[static_cast<size_t>(miss_count_ % wanted)];
    missing = miss_count_ >= wanted && frames_ - oldest < options_.miss_window;
  }
  frames_with_headroom_ = work_ms < options_.budget_ms * options_.headroom
                              ? std::min(frames_with_headroom_ + 1, options_.settle_frames * 4)
                              : 0;

  float next = scale_;
  const bool full_allowed = options_.max_scale >= 1.0f;
  const bool slow =
      frames_since_change_ >= options_.settle_frames && smoothed_ms_ > options_.budget_ms;
  if (missing || slow) {
    next = std::max(options_.min_scale, scale_ - options_.step);
    // From the full scale, down past the scales whose stretch costs more than they save.
    if (full_allowed && scale_ >= 1.0f) next = std::max(options_.min_scale, options_.full_from);
  } else if (frames_with_headroom_ >= options_.settle_frames * 4) {
    next = std::min(options_.max_scale, scale_ + options_.step);
    if (full_allowed && next > options_.full_from + 1e-4f) next = 1.0f;
  }
  if (next == scale_) return false;
  scale_ = next;
  smoothed_ms_ = -1.0;
  frames_since_change_ = 0;
  frames_with_headroom_ = 0;
  miss_count_ = 0;
  return true;
}

}  // namespace lb::render
