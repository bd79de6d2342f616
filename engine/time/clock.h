// Clock: the one clock that drives the game.
//
// - Session time: seconds since launch. It keeps running while the app is in the background (the
//   clock runs, frames stop); trace timestamps and script times use it.
// - Game time: the sum of frame steps. Routines, delayed calls and tweens wait on game time, so
// they
//   hold still while the app is in the background, as on a phone.
// - Now: the local date and time, start time + session time; it can start at any moment
//   (--start-time) so tests can jump days ahead.
// - Delta time is the frame's step, or the fixed step (0.02 s) while fixed steps run.
#pragma once

#include <cstdint>

#include "engine/core/scoped_current.h"
#include "engine/time/local_date_time.h"

namespace lb {

// The clock of the running engine is Current(): the most recently made one that still exists.
class Clock : public ScopedCurrent<Clock> {
 public:
  static constexpr float kDefaultFixedStep = 0.02f;

  double sessionTime() const { return session_time_; }
  double gameTime() const { return game_time_; }
  float deltaTime() const { return in_fixed_step_ ? fixed_delta_time_ : delta_time_; }
  float frameDeltaTime() const { return delta_time_; }
  float fixedDeltaTime() const { return fixed_delta_time_; }
  uint64_t frameCount() const { return frame_count_; }
  uint64_t fixedStepCount() const { return fixed_step_count_; }
  bool inFixedStep() const { return in_fixed_step_; }
  LocalDateTime Now() const { return start_time_.AddSeconds(session_time_); }
  LocalDateTime startTime() const { return start_time_; }

  void SetStartTime(const LocalDateTime& start) { start_time_ = start; }
  void SetFixedDeltaTime(float step) { fixed_delta_time_ = step; }

  // Driven by the frame loop.
  void AdvanceSession(double seconds) { session_time_ += seconds; }
  void BeginFrame(float delta) {
    delta_time_ = delta;
    game_time_ += delta;
    ++frame_count_;
  }
  void SetInFixedStep(bool in_step) { in_fixed_step_ = in_step; }
  void CountFixedStep() { ++fixed_step_count_; }

 private:
  double session_time_ = 0.0;
  double game_time_ = 0.0;
  float delta_time_ = 0.0f;
  float fixed_delta_time_ = kDefaultFixedStep;
  uint64_t frame_count_ = 0;
  uint64_t fixed_step_count_ = 0;
  bool in_fixed_step_ = false;
  LocalDateTime start_time_ = LocalDateTime::SystemNow();
};

}  // namespace lb
