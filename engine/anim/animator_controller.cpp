/*
 * Builds a state machine by name and stores it by index: a name is looked up once, when the call
 * is made, so states and parameters have to be added before the transitions and conditions that
 * refer to them. AddTransition and AddAnyStateTransition return a transition whose calls chain,
 * and its condition calls reach back through owner_ into the controller's parameters. A mistake
 * clears valid_, which nothing here sets again, so later correct calls on the same transition
 * cannot revive it.
 */
#include "engine/anim/animator_controller.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace lb {
namespace {

// Floats pass only for kGreater and kLess. kEquals on a float parameter is refused, so the
// transition is marked invalid instead of depending on exact equality.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case ConditionMode::kTrigger:
      return type == AnimatorParameterType::kTrigger;
    case ConditionMode::kIf:
    case ConditionMode::kIfNot:
      return type == AnimatorParameterType::kBool;
    case ConditionMode::kGreater:
    case ConditionMode::kLess:
      return type == AnimatorParameterType::kInt || type == AnimatorParameterType::kFloat;
    case ConditionMode::kEquals:
    case ConditionMode::kNotEqual:
      return type == AnimatorParameterType::kInt;
  }
  return false;
}

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::kTrigger:
      return "trigger";
    case AnimatorParameterType::kBool:
      return "bool";
    case AnimatorParameterType::kInt:
      return "int";
    case AnimatorParameterType::kFloat:
      return "float";
  }
  return "?";
}

}  // namespace

// ---- AnimatorTransition ----

AnimatorTransition::AnimatorTransition(AnimatorController* owner, int from, int to, bool valid)
    : owner_(owner), from_(from), to_(to), valid_(valid), can_transition_to_self_(true) {}

// The range check matters for to_, which is -1 when the named state was not found: it prints as
// "?" where indexing the deque would be undefined.
std::string AnimatorTransition::Describe() const {
  const auto state_name = [this](int i) {
    return i >= 0 && i < static_cast<int>(owner_->states_.size()) ? owner_->states_[i].name
                                                                  : std::string("?");
  };
  return "animator controller '" + owner_->name_ + "': transition " +
         (from_ < 0 ? std::string("Any State") : state_name(from_)) + " -> " + state_name(to_);
}

// The When calls all store their condition through here. A condition that fails is not stored, so
// valid_ has to go false with it: if it were merely dropped, the transition could fire on its
// remaining conditions, more readily than asked.
AnimatorTransition& AnimatorTransition::AddCondition(std::string_view parameter, ConditionMode mode,
                                                     double threshold) {
  const int index = owner_->FindParameter(parameter);
  if (index < 0) {
    log::Error(Describe() + ": no parameter '" + std::string(parameter) +
               "'; the transition never fires");
    valid_ = false;
    return *this;
  }
  const AnimatorParameterType type = owner_->parameters_[index].type;
  if (!ModeFits(mode, type)) {
    log::Error(Describe() + ": the condition does not fit " + TypeName(type) + " parameter '" +
               std::string(parameter) + "'; the transition never fires");
    valid_ = false;
    return *this;
  }
  conditions_.push_back({index, mode, threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::When(std::string_view trigger) {
  return AddCondition(trigger, ConditionMode::kTrigger, 0.0);
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string_view parameter, bool value) {
  return AddCondition(parameter, value ? ConditionMode::kIf : ConditionMode::kIfNot, 0.0);
}

// ModeFits accepts kGreater and kLess for floats too, so the int check has to be made here. An
// unknown name gives index -1, skips this check and is logged once, by AddCondition.
AnimatorTransition& AnimatorTransition::WhenInt(std::string_view parameter, ConditionMode mode,
                                                int threshold) {
  const int index = owner_->FindParameter(parameter);
  if (index >= 0 && owner_->parameters_[index].type != AnimatorParameterType::kInt) {
    log::Error(Describe() + ": '" + std::string(parameter) + "' is not an int parameter" +
               "; the transition never fires");
    valid_ = false;
    return *this;
  }
  return AddCondition(parameter, mode, static_cast<double>(threshold));
}

// kEquals and kNotEqual get past this type check but fail in ModeFits, so a float parameter ends
// up with kGreater or kLess only.
AnimatorTransition& AnimatorTransition::WhenFloat(std::string_view parameter, ConditionMode mode,
                                                  float threshold) {
  const int index = owner_->FindParameter(parameter);
  if (index >= 0 && owner_->parameters_[index].type != AnimatorParameterType::kFloat) {
    log::Error(Describe() + ": '" + std::string(parameter) + "' is not a float parameter" +
               "; the transition never fires");
    valid_ = false;
    return *this;
  }
  return AddCondition(parameter, mode, threshold);
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalized_time) {
  // NaN compares false with everything, so the test against 0 alone would let it through. Infinity
  // is refused as well, being a time that playing never reaches. Zero is accepted.
  if (!std::isfinite(normalized_time) || normalized_time < 0.0f) {
    log::Error(Describe() + ": exit time must be a number >= 0; the transition never fires");
    valid_ = false;
    return *this;
  }
  exit_time_ = normalized_time;
  return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool can) {
  can_transition_to_self_ = can;
  return *this;
}

// ---- AnimatorController ----

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// A duplicate is still appended, and the returned reference is to that new entry, which
// FindParameter never reaches by name.
AnimatorParameter& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                    double default_value) {
  if (FindParameter(name) >= 0) {
    log::Error("animator controller '" + name_ + "': parameter '" + name +
               "' exists already; the first one is used");
  }
  // Halves round away from zero: 2.5 is stored as 3 and -2.5 as -3.
  if (type == AnimatorParameterType::kInt) default_value = std::round(default_value);
  return parameters_.emplace_back(AnimatorParameter{std::move(name), type, default_value});
}

AnimatorState& AnimatorController::AddState(std::string name,
                                            std::shared_ptr<const AnimationClip> clip,
                                            std::string tag) {
  if (FindState(name) >= 0) {
    log::Error("animator controller '" + name_ + "': state '" + name +
               "' exists already; it cannot be found by name");
  }
  AnimatorState state;
  state.name = std::move(name);
  state.clip = std::move(clip);
  state.tag = std::move(tag);
  return states_.emplace_back(std::move(state));
}

void AnimatorController::SetDefaultState(std::string_view name) {
  const int index = FindState(name);
  if (index < 0) {
    // default_state_ is 0 even before the first state is added, so the message must not index an
    // empty deque.
    log::Error("animator controller '" + name_ + "': no state '" + std::string(name) +
               "' to be the default; keeping '" +
               (states_.empty() ? std::string() : states_[default_state_].name) + "'");
    return;
  }
  default_state_ = index;
}

// An unknown `from` leaves -1 in the transition, the same value that marks any state. The false
// valid flag is what keeps such a transition from counting as an any-state one.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  const int f = FindState(from);
  const int t = FindState(to);
  // The constructor is private with this class as a friend, so the object is made here and moved
  // in; emplace_back would construct it inside the library, without access.
  transitions_.push_back(AnimatorTransition(this, f, t, f >= 0 && t >= 0));
  if (f < 0 || t < 0) {
    log::Error("animator controller '" + name_ + "': transition " + std::string(from) + " -> " +
               std::string(to) + " names no state '" + std::string(f < 0 ? from : to) +
               "'; it never fires");
  }
  return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
  const int t = FindState(to);
  transitions_.push_back(AnimatorTransition(this, -1, t, t >= 0));
  if (t < 0) {
    log::Error("animator controller '" + name_ + "': transition Any State -> " + std::string(to) +
               " names no state; it never fires");
  }
  return transitions_.back();
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace lb
