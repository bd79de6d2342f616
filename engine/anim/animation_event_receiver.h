// AnimationEventReceiver: implemented by components that want the animation events of the
// Animator on their own object.
//
// Rules: an Animator calls OnAnimationEvent(name) on every live component of its object that
// implements this interface, in component order, whether or not that component is enabled (as a
// message sent to the object would reach it). The receiver may disable the animator, deactivate or
// destroy the object, or play another state from inside the call; see animator.h for what happens
// to the events still due in that step.
#pragma once

#include <string_view>

namespace lb {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace lb
