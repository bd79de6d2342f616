// AnimationTrack: keyframes that drive one property of one object over a clip's time.
//
// Rules:
// - The target is found by a path relative to the animator's object: "" is the object itself,
//   "Panel/Icon" a descendant (GameObject::Find, which also finds inactive objects).
// - Values are Vec4 for every property; built-in properties read what they need (positions, Euler
//   angles and scales use xyz; the active state uses x > 0.5). Euler angles are interpolated per
//   component, not the short way, so a track from 0 to 360 turns a full circle.
// - A key's interpolation governs the segment from that key to the next: linear, step (hold the
//   key's value until the next key) or eased with one of engine/tween's curves. Active tracks
//   always step.
// - Keys are kept sorted by time; a key added at the same time as an existing one goes after it,
//   so two keys at one time make an instant jump. Before the first key the track holds the first
//   value, after the last key the last value. A track without keys writes nothing.
// - Custom properties let other modules animate their own values (anchored position, colour alpha,
//   group alpha, ...) through a setter, without this module knowing them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace lb {

class GameObject;

enum class AnimatedProperty {
  kLocalPosition,
  kLocalEulerAngles,
  kLocalScale,
  kActive,
  kCustom,
};

struct Interpolation {
  enum class Kind { kLinear, kStep, kEased };
  Kind kind = Kind::kLinear;
  Ease ease = Ease::kLinear;

  static Interpolation Linear() { return {}; }
  static Interpolation Step() { return {Kind::kStep, Ease::kLinear}; }
  static Interpolation Eased(Ease curve) { return {Kind::kEased, curve}; }
};

struct Keyframe {
  float time = 0.0f;
  Vec4 value{0.0f};
  Interpolation interpolation;
};

using CustomPropertySetter = std::function<void(GameObject&, const Vec4&)>;

class AnimationTrack {
 public:
  // A built-in property (not kCustom) of the object at `target_path`.
  AnimationTrack(std::string target_path, AnimatedProperty property);
  // A custom property: `setter` receives the target object and the sampled value.
  AnimationTrack(std::string target_path, std::string property_name, CustomPropertySetter setter);

  AnimationTrack& Key(float time, const Vec4& value, Interpolation interpolation = {});
  AnimationTrack& Key(float time, const Vec3& value, Interpolation interpolation = {});
  AnimationTrack& Key(float time, float value, Interpolation interpolation = {});
  // For active tracks: a step key to shown (true) or hidden (false).
  AnimationTrack& Key(float time, bool active);

  const std::string& targetPath() const { return target_path_; }
  AnimatedProperty property() const { return property_; }
  // "localPosition", "localEulerAngles", "localScale", "active" or the custom property's name.
  const std::string& propertyName() const { return property_name_; }
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  // The value at `time` (zero for a track without keys).
  Vec4 Sample(float time) const;
  // Writes the value at `time` into `target`; nothing for a track without keys.
  void Apply(GameObject& target, float time) const;

 private:
  std::string target_path_;
  AnimatedProperty property_;
  std::string property_name_;
  CustomPropertySetter setter_;
  std::vector<Keyframe> keys_;
};

}  // namespace lb
