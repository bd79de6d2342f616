/*
 * Stores the sorted keys of one animated property, samples them at a clip time and writes the
 * result to an object. Every Key overload ends in the Vec4 one, which keeps the order that
 * Sample's binary search depends on. Apply calls Sample and passes the value to the transform, the
 * active flag or the custom setter.
 */
#include "engine/anim/animation_track.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace lb {
namespace {

const char* BuiltInName(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::kLocalPosition:
      return "localPosition";
    case AnimatedProperty::kLocalEulerAngles:
      return "localEulerAngles";
    case AnimatedProperty::kLocalScale:
      return "localScale";
    case AnimatedProperty::kActive:
      return "active";
    case AnimatedProperty::kCustom:
      break;
  }
  return "custom";
}

}  // namespace

AnimationTrack::AnimationTrack(std::string target_path, AnimatedProperty property)
    : target_path_(std::move(target_path)),
      property_(property),
      property_name_(BuiltInName(property)) {
  // This constructor leaves setter_ empty, so Apply skips a custom track made here even when it
  // has keys.
  if (property == AnimatedProperty::kCustom) {
    log::Error("animation track '" + target_path_ +
               "': a custom property needs a name and a setter; the track writes nothing");
  }
}

AnimationTrack::AnimationTrack(std::string target_path, std::string property_name,
                               CustomPropertySetter setter)
    : target_path_(std::move(target_path)),
      property_(AnimatedProperty::kCustom),
      property_name_(std::move(property_name)),
      setter_(std::move(setter)) {
  if (!setter_) {
    log::Error("animation track '" + target_path_ + "." + property_name_ +
               "': custom property without a setter; the track writes nothing");
  }
}

AnimationTrack& AnimationTrack::Key(float time, const Vec4& value, Interpolation interpolation) {
  if (!std::isfinite(time)) {
    log::Error("animation track '" + target_path_ + "." + property_name_ +
               "': key time is not a finite number; key ignored");
    return *this;
  }
  // Forced here as well, so an active track given numeric keys with another interpolation still
  // switches only at its keys.
  if (property_ == AnimatedProperty::kActive) interpolation = Interpolation::Step();
  const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(after, Keyframe{time, value, interpolation});
  return *this;
}

AnimationTrack& AnimationTrack::Key(float time, const Vec3& value, Interpolation interpolation) {
  return Key(time, Vec4(value, 0.0f), interpolation);
}

AnimationTrack& AnimationTrack::Key(float time, float value, Interpolation interpolation) {
  return Key(time, Vec4(value, 0.0f, 0.0f, 0.0f), interpolation);
}

AnimationTrack& AnimationTrack::Key(float time, bool active) {
  return Key(time, Vec4(active ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f), Interpolation::Step());
}

// Finds the two keys around `time` and blends by the fraction of the way between them. With linear
// keys at 1 and 3 worth 0 and 10, time 2 gives t = 0.5 and the value 5. With two keys at time 1,
// any earlier time blends towards the first, while time 1 itself starts from the second.
Vec4 AnimationTrack::Sample(float time) const {
  if (keys_.empty()) return Vec4(0.0f);
  // The last key at or before `time` (of several keys at one time, the last one added).
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.begin()) return keys_.front().value;
  const Keyframe& from = *(next - 1);
  if (next == keys_.end()) return from.value;
  const Keyframe& to = *next;
  const float span = to.time - from.time;
  const float t = span > 0.0f ? (time - from.time) / span : 1.0f;
  switch (from.interpolation.kind) {
    case Interpolation::Kind::kStep:
      return from.value;
    case Interpolation::Kind::kEased:
      // The curve's result is not clamped: a curve value of 1.1 between keys worth 0 and 10 gives
      // 11, past the later key.
      return glm::mix(from.value, to.value, EaseValue(from.interpolation.ease, t));
    case Interpolation::Kind::kLinear:
      break;
  }
  return glm::mix(from.value, to.value, Clamp(t, 0.0f, 1.0f));
}

void AnimationTrack::Apply(GameObject& target, float time) const {
  // Sample returns zero for a track without keys; writing that would move the target to its
  // parent's origin or scale it to nothing.
  if (keys_.empty()) return;
  const Vec4 v = Sample(time);
  Transform& tf = target.transform();
  switch (property_) {
    case AnimatedProperty::kLocalPosition:
      tf.SetLocalPosition(Vec3(v));
      break;
    case AnimatedProperty::kLocalEulerAngles:
      tf.SetLocalEulerAngles(Vec3(v));
      break;
    case AnimatedProperty::kLocalScale:
      tf.SetLocalScale(Vec3(v));
      break;
    case AnimatedProperty::kActive: {
      const bool active = v.x > 0.5f;
      // Apply runs on every step, so SetActive is called only when the flag really changes. A
      // value of exactly 0.5 counts as inactive.
      if (target.activeSelf() != active) target.SetActive(active);
      break;
    }
    case AnimatedProperty::kCustom:
      if (setter_) setter_(target, v);
      break;
  }
}

}  // namespace lb
