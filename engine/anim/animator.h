// Animator: the component that plays an AnimatorController on its object.
//
// Rules:
// - Where it runs: during the Update pass, as a component (so in creation order among the other
//   components' Updates; there is no separate animation pass). Values set by a component whose
//   Update runs earlier in the same frame are seen that frame, others the next. Tweens, LateUpdate
//   and rendering come after, so a tween on the same property wins over the animator that frame.
// - Each step: first at most one transition (see animator_controller.h) is taken, on the state's
//   normalised time as it stands; then the (possibly new) state advances by delta x animator speed
//   x state speed, its clip's pose is written, and then the events the step passed are delivered.
//   A state that was just entered (by a transition, Play or a reset) includes its start time, so
//   its events at time 0 fire. A finished non-looping state keeps writing its last pose every frame
//   until a transition leaves it or the animator is disabled.
// - Writes only what its clips' tracks name (no "default" values are restored). A track whose
//   target path does not exist is skipped (warned once per animator).
// - Events go first to every AnimationEventReceiver on this object (in component order), then to
//   the handlers added with AddEventHandler for that name (in the order added). If a listener
//   disables the animator, deactivates its object, destroys it at once (DestroyImmediate) or
//   switches the state (Play, SetController), the step's later events are not delivered; the
//   current event still reaches all its listeners unless the animator was destroyed at once. A
//   deferred Destroy changes nothing until the end of the frame. Write a clip's closing event at
//   its very end and leave the state by an exit-time transition, so the clip does not write its
//   pose over what the event did on the next frame.
// - Disabling the component stops all driving and keeps the state, time and parameters; enabling
//   it again goes on from there. Deactivating the object (or a parent) resets the animator, so a
//   re-enabled object starts afresh: the default state from its start and every parameter at its
//   default, done at the moment of deactivation (values set while the object is inactive are
//   kept).
// - Unknown parameter or state names and type mismatches are logged as warnings and ignored.
// - Only layer 0 exists.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_event_receiver.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_state_info.h"
#include "engine/object/component.h"

namespace lb {

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Replaces the controller: parameters go to their defaults and the default state starts.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // ---- Parameters ----
  // A trigger stays set until a transition that names it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  // GetBool also reads whether a trigger is set.
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // ---- States ----
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  bool HasState(std::string_view name) const;
  // Switches to `state` at once, at the given normalised time (its events before that time do not
  // fire); the next step advances it. Unknown names are warned about and ignored.
  void Play(std::string_view state, float normalized_time = 0.0f);

  // Multiplies every state's speed; negative values count as 0.
  float speed() const { return speed_; }
  void SetSpeed(float speed);

  // ---- Events ----
  void AddEventHandler(std::string name, std::function<void()> handler);
  void RemoveEventHandlers(std::string_view name);

  // One step of `delta` seconds now (what Update does with the frame's delta time). Does nothing
  // while the animator is disabled or its object inactive, or when called from inside its own step.
  void Evaluate(float delta);

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  const AnimatorParameter* Parameter(std::string_view name, std::string_view action) const;
  int ParameterIndex(std::string_view name) const;
  void ResetToDefaults();
  void Enter(int state, double normalized_time);
  void TryTransition();
  bool ConditionsHold(const AnimatorTransition& transition) const;
  double NormalizedTime() const;
  void WritePose(const AnimatorState& state);
  void Deliver(const std::string& event_name);
  std::string Where() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<double> values_;  // per controller parameter
  int state_ = -1;
  double time_ = 0.0;          // playing time in the current state, scaled by the speeds
  bool include_start_ = true;  // the next step includes time_ itself (a state just entered)
  uint64_t entry_serial_ = 0;  // bumped on every state entry
  float speed_ = 1.0f;
  bool evaluating_ = false;
  std::map<std::string, std::vector<std::function<void()>>, std::less<>> handlers_;
  std::set<std::string> warned_missing_;
};

}  // namespace lb
