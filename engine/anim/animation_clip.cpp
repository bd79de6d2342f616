/*
 * Holds a clip's tracks and time-sorted events, and turns an ever-growing playing time into what a
 * player needs from them. LocalTime maps it to the time at which to sample the tracks, and
 * CollectEvents reports the events between two playing times. Both take the loop flag as an
 * argument and do not read loop_, so the caller must pass the same flag to both.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace lb {

AnimationClip::AnimationClip(std::string name, float duration, bool loop)
    : name_(std::move(name)), duration_(duration), loop_(loop) {
  if (!(duration_ >= kMinDuration)) {  // also catches NaN
    log::Warning("animation clip '" + name_ + "': duration " + std::to_string(duration) +
                 " s is too short; using " + std::to_string(kMinDuration) + " s");
    duration_ = kMinDuration;
  }
}

AnimationTrack& AnimationClip::AddTrack(std::string target_path, AnimatedProperty property) {
  return tracks_.emplace_back(std::move(target_path), property);
}

AnimationTrack& AnimationClip::AddCustomTrack(std::string target_path, std::string property_name,
                                              CustomPropertySetter setter) {
  return tracks_.emplace_back(std::move(target_path), std::move(property_name), std::move(setter));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
  if (!std::isfinite(time)) {
    log::Error("animation clip '" + name_ + "': event '" + name +
               "' has a time that is not a finite number; event ignored");
    return *this;
  }
  const float t = Clamp(time, 0.0f, duration_);
  if (t != time) {
    log::Warning("animation clip '" + name_ + "': event '" + name + "' at " + std::to_string(time) +
                 " s lies outside the clip; moved to " + std::to_string(t) + " s");
  }
  // upper_bound finds the first later event, so an event at an equal time goes in after those
  // already there.
  const auto after = std::upper_bound(events_.begin(), events_.end(), t,
                                      [](float v, const AnimationEvent& e) { return v < e.time; });
  events_.insert(after, AnimationEvent{t, std::move(name)});
  return *this;
}

float AnimationClip::LocalTime(double playing_time, bool loop) const {
  if (playing_time <= 0.0) return 0.0f;
  if (!loop) return static_cast<float>(std::min(playing_time, static_cast<double>(duration_)));
  // With a duration of 2, playing time 5 gives 1 and playing time 4 gives 0: a loop wraps at its
  // end and does not hold the last pose.
  return static_cast<float>(std::fmod(playing_time, static_cast<double>(duration_)));
}

// Excluding `from` lets back-to-back steps share a boundary without firing its event twice.
// Stepping back one loop matters when `from` sits on a boundary and is included: with d = 2 and
// from = 4, first is 1, and an event at clip time 2 is found at 1 * 2 + 2 = 4.
void AnimationClip::CollectEvents(double from, double to, bool include_from, bool loop,
                                  const std::function<void(const AnimationEvent&)>& fire) const {
  if (events_.empty() || to < from) return;
  const double d = duration_;
  const auto passes = [&](double p) { return (include_from ? p >= from : p > from) && p <= to; };
  if (!loop) {
    for (const AnimationEvent& e : events_) {
      if (passes(e.time)) fire(e);
    }
    return;
  }
  // Loops k whose span [k*d, (k+1)*d] meets (from, to]; an event at the clip's end also belongs to
  // the loop before.
  const double first = std::max(0.0, std::floor(from / d) - 1.0);
  const double last = std::floor(to / d);
  for (double k = first; k <= last; k += 1.0) {
    for (const AnimationEvent& e : events_) {
      if (passes(k * d + e.time)) fire(e);
    }
  }
}

}  // namespace lb
