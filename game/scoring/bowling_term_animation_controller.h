// BowlingTermAnimationController: the call-out that names a roll ("Strike", "Spare", "Split", ...)
// in big lettering over the lane, with a background ray effect.
//
// Rules:
// - animator plays one state per roll-result word, entered by the trigger of that name; its
//   object holds the call-out graphics as children, and every clip ends with the event
//   "DisableAllObj", which hides all those children again (the ray effect included when it is one
//   of them).
// - PlayAnimation gives one haptic pulse (amplitude 1, frequency 1) for the strike words
//   ("Strike", "Double", "Tripple", "Fourth", "Perfect") when vibration is on, fires the trigger,
//   shows bgRayAnimationObj and traces {"ev":"callout","word":...}. A word the animator has no
//   trigger for (such as "None") is logged and shows nothing.
// - This component receives the animator's events when it sits on the animator's object.
#pragma once

#include <string_view>

#include "engine/anim/animation_event_receiver.h"
#include "engine/object/ref.h"
#include "game/lane/singleton_component.h"

namespace lb {

class Animator;

class BowlingTermAnimationController : public SingletonComponent<BowlingTermAnimationController>,
                                       public AnimationEventReceiver {
 public:
  static constexpr const char* kDisableEvent = "DisableAllObj";

  Ref<Animator> animator;
  ObjectRef bgRayAnimationObj;

  void PlayAnimation(std::string_view animationName);
  void DisableAllObj();
  void OnAnimationEvent(std::string_view name) override;

  // The words whose call-out also gives a haptic pulse.
  static bool IsStrikeWord(std::string_view word);
};

}  // namespace lb
