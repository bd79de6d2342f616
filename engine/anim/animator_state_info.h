// AnimatorStateInfo: what an Animator is playing right now, as a value (it does not follow later
// changes).
//
// Rules: an Animator without a controller or states gives an empty info (valid() false, IsName and
// IsTag false). normalizedTime is the playing time over the state's length: it counts loops of a
// looping state (2.25 is a quarter into the third loop) and keeps growing past 1 once a non-looping
// state has reached its end and holds its last pose.
#pragma once

#include <string>
#include <string_view>

namespace lb {

struct AnimatorStateInfo {
  int state = -1;  // index into the controller's states
  std::string name;
  std::string tag;
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds per loop at speed 1
  float speed = 1.0f;   // the state's speed
  bool loop = false;

  bool valid() const { return state >= 0; }
  // The state's name, also written with the layer in front ("Base Layer.Idle").
  bool IsName(std::string_view state_name) const {
    if (!valid()) return false;
    constexpr std::string_view kLayerPrefix = "Base Layer.";
    if (state_name.starts_with(kLayerPrefix)) state_name.remove_prefix(kLayerPrefix.size());
    return state_name == name;
  }
  bool IsTag(std::string_view state_tag) const { return valid() && state_tag == tag; }
};

}  // namespace lb
