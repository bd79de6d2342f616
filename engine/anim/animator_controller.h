// AnimatorController: the shared description of a state machine that Animators play, built in
// code.
//
// Rules:
// - Parameters (triggers, bools, ints, floats) have unique names and a default value. Each
//   Animator keeps its own values.
// - States have unique names, an optional clip (a state without one lasts 1 s for normalised time
//   and drives nothing), a tag, a speed (a negative one counts as 0) and an optional loop override
//   of the clip's flag. A duplicate name is an error (logged): lookups by name find the first.
//   The first state added is the default until SetDefaultState names another.
// - Transitions go from one state, or from any state, to a state. One may fire when all its
//   conditions hold and, if it has an exit time, once the state's normalised time has reached it
//   (normalised time counts loops: 2.5 is half way through the third loop). A transition needs at
//   least one condition or an exit time. Switches are instant (no cross-fade).
// - Any-state transitions are tried before the current state's own, each list in the order added;
//   the first that can fire does, and consumes every trigger its conditions name. By default an
//   any-state transition may restart the state it leads to (CanTransitionToSelf).
// - Mistakes (an unknown state or parameter, a condition that does not fit its parameter's type, a
//   duplicate name) are logged as errors when the controller is built; the offending transition is
//   kept but never fires, so the rest of the machine still plays.
// - States, parameters and transitions are kept in deques: the references the Add calls return stay
//   valid while more are added. Build the controller completely before animators play it; share it
//   as std::shared_ptr<const AnimatorController>.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace lb {

enum class AnimatorParameterType { kTrigger, kBool, kInt, kFloat };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::kTrigger;
  // The default value: triggers and bools use != 0; ints are rounded.
  double default_value = 0.0;
};

enum class ConditionMode {
  kTrigger,   // the trigger is set
  kIf,        // the bool is true
  kIfNot,     // the bool is false
  kGreater,   // int or float > threshold
  kLess,      // int or float < threshold
  kEquals,    // int == threshold
  kNotEqual,  // int != threshold
};

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::kTrigger;
  double threshold = 0.0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  std::string tag;
  float speed = 1.0f;
  std::optional<bool> loop;  // overrides the clip's loop flag when set

  bool IsLooping() const { return loop.value_or(clip != nullptr && clip->loop()); }
  // Seconds per loop at speed 1: the clip's duration, or 1 s without a clip.
  float Length() const { return clip != nullptr ? clip->duration() : 1.0f; }
};

class AnimatorController;

class AnimatorTransition {
 public:
  // Conditions, each on a parameter by name.
  AnimatorTransition& When(std::string_view trigger);  // a trigger is set
  AnimatorTransition& WhenBool(std::string_view parameter, bool value);
  AnimatorTransition& WhenInt(std::string_view parameter, ConditionMode mode, int threshold);
  AnimatorTransition& WhenFloat(std::string_view parameter, ConditionMode mode, float threshold);
  // Waits until the state's normalised time has reached `normalized_time`.
  AnimatorTransition& ExitTime(float normalized_time);
  AnimatorTransition& CanTransitionToSelf(bool can);

  int from() const { return from_; }  // -1: any state
  int to() const { return to_; }
  const std::vector<AnimatorCondition>& conditions() const { return conditions_; }
  const std::optional<float>& exitTime() const { return exit_time_; }
  bool canTransitionToSelf() const { return can_transition_to_self_; }
  // False when it was built with a mistake (logged) or has neither a condition nor an exit time;
  // such a transition never fires.
  bool valid() const { return valid_ && (exit_time_.has_value() || !conditions_.empty()); }
  // True when a mistake was made (and logged) while building it.
  bool hasBuildError() const { return !valid_; }

 private:
  friend class AnimatorController;
  AnimatorTransition(AnimatorController* owner, int from, int to, bool valid);
  AnimatorTransition& AddCondition(std::string_view parameter, ConditionMode mode,
                                   double threshold);
  std::string Describe() const;

  AnimatorController* owner_;
  int from_;
  int to_;
  bool valid_;
  bool can_transition_to_self_;
  std::vector<AnimatorCondition> conditions_;
  std::optional<float> exit_time_;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "Animator");

  const std::string& name() const { return name_; }

  // ---- Building ----
  AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type,
                                  double default_value = 0.0);
  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                          std::string tag = {});
  void SetDefaultState(std::string_view name);
  AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
  AnimatorTransition& AddAnyStateTransition(std::string_view to);

  // ---- Reading ----
  const std::deque<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return states_.empty() ? -1 : default_state_; }
  int FindState(std::string_view name) const;      // -1 if none
  int FindParameter(std::string_view name) const;  // -1 if none

 private:
  friend class AnimatorTransition;

  std::string name_;
  std::deque<AnimatorParameter> parameters_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
  int default_state_ = 0;
};

}  // namespace lb
