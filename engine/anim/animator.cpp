/*
 * Runs a controller's state machine on one object. Update passes the frame time to Evaluate, which
 * takes at most one transition, advances time_, writes the clip's pose and then delivers the
 * events that were passed. Parameters live in values_ as doubles, in the controller's parameter
 * order, so a parameter's index is valid in both. Every state change goes through Enter, whose
 * serial number lets a running step notice that a listener has switched the state.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/time/clock.h"

namespace lb {
namespace {

bool IsOn(double value) {
  return value != 0.0;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Lets the new controller's clips report their own missing targets, even under a key already
  // warned about.
  warned_missing_.clear();
  if (controller_) {
    for (const AnimatorTransition& t : controller_->transitions()) {
      if (!t.hasBuildError() && t.conditions().empty() && !t.exitTime().has_value()) {
        log::Warning("animator controller '" + controller_->name() +
                     "': a transition has neither a condition nor an exit time; it never fires");
      }
    }
  }
  ResetToDefaults();
}

// Rebuilds values_ in the controller's parameter order and enters the default state. Without a
// controller or a default state, state_ stays -1 and Evaluate does nothing. The animator's speed
// and its event handlers are kept.
void Animator::ResetToDefaults() {
  values_.clear();
  state_ = -1;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.default_value);
  if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), 0.0);
}

// Starts a state at a fraction of its length: 0.5 of a 2 s state sets time_ to 1, and a negative
// fraction counts as 0. The index is not checked, so callers must pass a valid one. The serial
// also grows when the current state is entered again, which comparing state_ alone would miss.
void Animator::Enter(int state, double normalized_time) {
  state_ = state;
  time_ = std::max(0.0, normalized_time) * controller_->states()[state].Length();
  include_start_ = true;
  ++entry_serial_;
}

std::string Animator::Where() const {
  return "animator on '" + gameObject().Path() + "'";
}

int Animator::ParameterIndex(std::string_view name) const {
  return controller_ ? controller_->FindParameter(name) : -1;
}

// Shared lookup of the setters and getters: it warns and returns null for an unknown name. A
// non-null result also means that controller_ is set and that ParameterIndex(name) is a valid
// index into values_.
const AnimatorParameter* Animator::Parameter(std::string_view name, std::string_view action) const {
  const int index = ParameterIndex(name);
  if (index < 0) {
    log::Warning(Where() + ": " + std::string(action) + ": no parameter '" + std::string(name) +
                 "'" + (controller_ ? "" : " (no controller)"));
    return nullptr;
  }
  return &controller_->parameters()[index];
}

void Animator::SetTrigger(std::string_view name) {
  const AnimatorParameter* p = Parameter(name, "SetTrigger");
  if (p == nullptr) return;
  if (p->type != AnimatorParameterType::kTrigger) {
    log::Warning(Where() + ": SetTrigger: '" + std::string(name) + "' is not a trigger");
    return;
  }
  values_[ParameterIndex(name)] = 1.0;
}

void Animator::ResetTrigger(std::string_view name) {
  const AnimatorParameter* p = Parameter(name, "ResetTrigger");
  if (p == nullptr) return;
  if (p->type != AnimatorParameterType::kTrigger) {
    log::Warning(Where() + ": ResetTrigger: '" + std::string(name) + "' is not a trigger");
    return;
  }
  values_[ParameterIndex(name)] = 0.0;
}

void Animator::SetBool(std::string_view name, bool value) {
  const AnimatorParameter* p = Parameter(name, "SetBool");
  if (p == nullptr) return;
  if (p->type != AnimatorParameterType::kBool) {
    log::Warning(Where() + ": SetBool: '" + std::string(name) + "' is not a bool");
    return;
  }
  values_[ParameterIndex(name)] = value ? 1.0 : 0.0;
}

void Animator::SetInteger(std::string_view name, int value) {
  const AnimatorParameter* p = Parameter(name, "SetInteger");
  if (p == nullptr) return;
  if (p->type != AnimatorParameterType::kInt) {
    log::Warning(Where() + ": SetInteger: '" + std::string(name) + "' is not an int");
    return;
  }
  values_[ParameterIndex(name)] = value;
}

void Animator::SetFloat(std::string_view name, float value) {
  const AnimatorParameter* p = Parameter(name, "SetFloat");
  if (p == nullptr) return;
  if (p->type != AnimatorParameterType::kFloat) {
    log::Warning(Where() + ": SetFloat: '" + std::string(name) + "' is not a float");
    return;
  }
  values_[ParameterIndex(name)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = Parameter(name, "GetBool");
  if (p == nullptr) return false;
  // Triggers are stored as 0 or 1 just like bools, so reading one here does not consume it.
  if (p->type != AnimatorParameterType::kBool && p->type != AnimatorParameterType::kTrigger) {
    log::Warning(Where() + ": GetBool: '" + std::string(name) + "' is not a bool or trigger");
    return false;
  }
  return IsOn(values_[ParameterIndex(name)]);
}

int Animator::GetInteger(std::string_view name) const {
  const AnimatorParameter* p = Parameter(name, "GetInteger");
  if (p == nullptr) return 0;
  if (p->type != AnimatorParameterType::kInt) {
    log::Warning(Where() + ": GetInteger: '" + std::string(name) + "' is not an int");
    return 0;
  }
  return static_cast<int>(values_[ParameterIndex(name)]);
}

float Animator::GetFloat(std::string_view name) const {
  const AnimatorParameter* p = Parameter(name, "GetFloat");
  if (p == nullptr) return 0.0f;
  if (p->type != AnimatorParameterType::kFloat) {
    log::Warning(Where() + ": GetFloat: '" + std::string(name) + "' is not a float");
    return 0.0f;
  }
  return static_cast<float>(values_[ParameterIndex(name)]);
}

bool Animator::HasParameter(std::string_view name) const {
  return ParameterIndex(name) >= 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0) {
    log::Warning(Where() + ": GetCurrentStateInfo: only layer 0 exists, not " +
                 std::to_string(layer));
    return info;
  }
  if (!controller_ || state_ < 0) return info;
  const AnimatorState& s = controller_->states()[state_];
  info.state = state_;
  info.name = s.name;
  info.tag = s.tag;
  // Not wrapped for a looping state: 5 s into a 2 s loop reads 2.5, two full loops and a half.
  info.normalizedTime = static_cast<float>(NormalizedTime());
  info.length = s.Length();
  info.speed = s.speed;
  info.loop = s.IsLooping();
  return info;
}

bool Animator::HasState(std::string_view name) const {
  return controller_ && controller_->FindState(name) >= 0;
}

// Only moves the state and time; the pose is written by the next Evaluate. Playing the current
// state restarts it, and set triggers stay set.
void Animator::Play(std::string_view state, float normalized_time) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    log::Warning(Where() + ": Play: no state '" + std::string(state) + "'" +
                 (controller_ ? "" : " (no controller)"));
    return;
  }
  // An infinite start would make time_ infinite, and wrapping that for a looping clip gives NaN.
  if (!std::isfinite(normalized_time)) normalized_time = 0.0f;
  Enter(index, normalized_time);
}

void Animator::SetSpeed(float speed) {
  // Written as a negated comparison so that NaN is caught too. At speed 0 time stands still, but
  // Evaluate still checks transitions and writes the pose.
  if (!(speed >= 0.0f)) {
    log::Warning(Where() + ": speed " + std::to_string(speed) + " is not allowed; using 0");
    speed = 0.0f;
  }
  speed_ = speed;
}

void Animator::AddEventHandler(std::string name, std::function<void()> handler) {
  // Calling an empty std::function throws, so an empty handler is not stored.
  if (!handler) return;
  handlers_[std::move(name)].push_back(std::move(handler));
}

void Animator::RemoveEventHandlers(std::string_view name) {
  const auto it = handlers_.find(name);
  if (it != handlers_.end()) handlers_.erase(it);
}

// Keeps growing past 1 once a state has run its full length, looping or not, so an exit time that
// has been reached stays reached until the state is entered again.
double Animator::NormalizedTime() const {
  if (!controller_ || state_ < 0) return 0.0;
  return time_ / controller_->states()[state_].Length();
}

// All conditions must hold. An empty list holds, which lets a transition with only an exit time
// fire. Equality is exact, with no tolerance for float parameters.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions()) {
    const double v = values_[c.parameter];
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::kTrigger:
      case ConditionMode::kIf:
        holds = IsOn(v);
        break;
      case ConditionMode::kIfNot:
        holds = !IsOn(v);
        break;
      case ConditionMode::kGreater:
        holds = v > c.threshold;
        break;
      case ConditionMode::kLess:
        holds = v < c.threshold;
        break;
      case ConditionMode::kEquals:
        holds = v == c.threshold;
        break;
      case ConditionMode::kNotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::TryTransition() {
  const double normalized = NormalizedTime();
  // The first pass looks at transitions from any state (from below 0), the second at those leaving
  // the current one. An any-state transition therefore wins even if it is listed later; within a
  // pass the first one that is ready wins.
  for (const bool any_state : {true, false}) {
    for (const AnimatorTransition& t : controller_->transitions()) {
      if (!t.valid()) continue;
      if (any_state ? t.from() >= 0 : t.from() != state_) continue;
      // Without this, an any-state transition whose bool stays true would restart its own target
      // on every step.
      if (any_state && !t.canTransitionToSelf() && t.to() == state_) continue;
      // For a 2 s state and an exit time of 0.75, this holds the transition back until time_
      // reaches 1.5.
      if (t.exitTime().has_value() && normalized < *t.exitTime()) continue;
      if (!ConditionsHold(t)) continue;
      // Only the triggers named by the transition taken are cleared; others stay set for a later
      // step.
      for (const AnimatorCondition& c : t.conditions()) {
        if (c.mode == ConditionMode::kTrigger) values_[c.parameter] = 0.0;
      }
      Enter(t.to(), 0.0);
      return;
    }
  }
}

void Animator::WritePose(const AnimatorState& state) {
  const AnimationClip* clip = state.clip.get();
  if (clip == nullptr) return;
  const float local = clip->LocalTime(time_, state.IsLooping());
  GameObject& root = gameObject();
  for (const AnimationTrack& track : clip->tracks()) {
    // Applying the previous track may have run a custom setter or changed an active flag, and code
    // reacting to that can destroy this animator.
    if (IsDestroyed()) return;
    GameObject* target = track.targetPath().empty() ? &root : root.Find(track.targetPath());
    if (target == nullptr) {
      std::string key = clip->name() + ":" + track.targetPath() + "." + track.propertyName();
      // insert reports true only for a new key, so each missing target is logged once. The lookup
      // itself is repeated on every step, so a target created later is picked up.
      if (warned_missing_.insert(key).second) {
        log::Warning(Where() + ": clip '" + clip->name() + "' animates '" + track.targetPath() +
                     "', which does not exist; the track is skipped");
      }
      continue;
    }
    track.Apply(*target, local);
  }
}

void Animator::Deliver(const std::string& event_name) {
  // Gathered before the first call, because a receiver may add or remove components and so change
  // the list being walked.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : gameObject().components()) {
    if (!c->IsDestroyed() && dynamic_cast<AnimationEventReceiver*>(c.get()) != nullptr) {
      receivers.emplace_back(c.get());
    }
  }
  for (const Ref<Component>& r : receivers) {
    if (IsDestroyed()) return;
    if (Component* c = r.get())
      dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(event_name);
  }
  // Looked up after the receivers have run, so handlers they add or remove for this name already
  // count for this event. Changes made by a handler itself apply from the next delivery.
  const auto it = handlers_.find(event_name);
  if (it == handlers_.end()) return;
  const std::vector<std::function<void()>> handlers = it->second;  // handlers may add or remove
  for (const auto& handler : handlers) {
    if (IsDestroyed()) return;
    handler();
  }
}

void Animator::Evaluate(float delta) {
  // The evaluating_ check stops a listener that calls Evaluate from starting a second step inside
  // this one.
  if (evaluating_ || !controller_ || state_ < 0 || !isActiveAndEnabled()) return;
  evaluating_ = true;
  // Keeps the controller (and so the clips) alive even if a listener replaces it.
  const std::shared_ptr<const AnimatorController> controller = controller_;
  TryTransition();
  const AnimatorState& state = controller->states()[state_];
  // An animator speed of 2 and a state speed of 0.5 give a scale of 1, so a delta of 0.1 moves
  // time_ from 0.5 to 0.6 and covers the events after 0.5 up to and including 0.6.
  const float scale = std::max(0.0f, speed_) * std::max(0.0f, state.speed);
  // A negative or non-finite delta counts as 0. Such a step still writes the pose, and it still
  // fires the events at the start time of a state just entered.
  const double step =
      std::isfinite(delta) && delta > 0.0f ? static_cast<double>(delta) * scale : 0.0;
  const double from = time_;
  const bool include_from = include_start_;
  time_ += step;
  // Cleared before the pose and the events, not after: a listener that calls Play sets it again
  // through Enter, and clearing it later would lose the new state's events at its start time.
  include_start_ = false;
  // Taken after the transition but before the pose, since an active track can deactivate this very
  // object and so reset the state while the pose is being written.
  const uint64_t serial = entry_serial_;
  WritePose(state);

  // Names are collected first because the callback cannot stop CollectEvents; the loop below can
  // break off between two events.
  std::vector<std::string> due;
  if (state.clip != nullptr) {
    state.clip->CollectEvents(from, time_, include_from, state.IsLooping(),
                              [&due](const AnimationEvent& e) { due.push_back(e.name); });
  }
  for (const std::string& name : due) {
    if (IsDestroyed() || !isActiveAndEnabled() || entry_serial_ != serial) break;
    Deliver(name);
  }
  evaluating_ = false;
}

// Tells the two cases apart by the object: if it is still active, only the component was disabled,
// and the state, time and parameters are kept. A reset that enters the default state also changes
// the entry serial, so a step in progress delivers no more events.
void Animator::OnDisable() {
  // The object (or a parent) went inactive, not just this component: start over when it returns.
  if (!gameObject().activeInHierarchy()) ResetToDefaults();
}

void Animator::Update() {
  Evaluate(Clock::Current().deltaTime());
}

}  // namespace lb
