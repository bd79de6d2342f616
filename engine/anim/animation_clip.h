// AnimationClip: a named piece of animation — a duration, a loop flag, tracks and events.
//
// Rules:
// - The duration is at least kMinDuration (a shorter one is raised to it, with a warning), so
//   normalised time is always defined.
// - Each track drives one property of one object (see animation_track.h). Tracks are kept in a
//   deque: the reference AddTrack returns stays valid while more tracks are added.
// - Events are (time, name) pairs, kept sorted by time (same-time events in the order added). An
//   event time is clamped into [0, duration]. An animator fires an event once each time its playing
//   time passes it: also when one large step jumps over several, exactly once at the end of a
//   non-looping clip, and once per loop of a looping clip (CollectEvents has the exact rule).
// - Clips are shared, read-only descriptions: build one completely, then hand it to controllers as
//   std::shared_ptr<const AnimationClip>.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_track.h"

namespace lb {

struct AnimationEvent {
  float time = 0.0f;
  std::string name;
};

class AnimationClip {
 public:
  static constexpr float kMinDuration = 1e-3f;

  AnimationClip(std::string name, float duration, bool loop = false);

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  AnimationTrack& AddTrack(std::string target_path, AnimatedProperty property);
  AnimationTrack& AddCustomTrack(std::string target_path, std::string property_name,
                                 CustomPropertySetter setter);
  const std::deque<AnimationTrack>& tracks() const { return tracks_; }

  AnimationClip& AddEvent(float time, std::string name);
  const std::vector<AnimationEvent>& events() const { return events_; }

  // The clip-local time for a playing time (seconds since the clip started, never negative):
  // wrapped for a looping clip, held at the duration for a non-looping one.
  float LocalTime(double playing_time, bool loop) const;

  // Calls `fire` for every event the playing time passes going from `from` to `to` (both playing
  // times, from <= to), in time order. An event at clip time e counts for every playing time
  // p = k * duration + e (k = 0, 1, ... for a looping clip; only k = 0 otherwise) with
  // from < p <= to, or from <= p <= to when `include_from` is set (the first step of a state, so
  // events at time 0 fire).
  void CollectEvents(double from, double to, bool include_from, bool loop,
                     const std::function<void(const AnimationEvent&)>& fire) const;

 private:
  std::string name_;
  float duration_;
  bool loop_;
  std::deque<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace lb
