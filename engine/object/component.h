// Component: the base of every behaviour attached to a GameObject.
//
// The engine calls a component at fixed points of its life and of every frame, and the order is a
// contract:
// - On creation (from a scene or a template) every new component gets Awake, then OnEnable if its
//   object is active and it is enabled, before any of them gets Start. A component on an inactive
//   object is woken when the object first becomes active.
// - Start runs once, before the component's first Update (or FixedUpdate).
// - Deactivation (of the object or the component) calls OnDisable; destruction calls OnDisable
//   (if it was enabled and active) then OnDestroy. Destroy takes effect at the end of the frame,
//   DestroyImmediate at once; in both cases Refs to it read empty from then on, and its memory is
//   kept until the end of the frame so a component may destroy itself from inside its own call.
// - Routines (see engine/time/routine.h) and delayed calls are owned by the component: they stop
//   when it is destroyed; routines also stop when its object is deactivated.
// - FixedUpdate, Update and LateUpdate are called only on classes that override them: the first
//   time the engine reaches Component's own (empty) version for a component, it drops the component
//   from that pass. Those base versions are private so that no override can call them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/object/events.h"
#include "engine/object/ids.h"
#include "engine/object/ref.h"

namespace lb {

class GameObject;
class Transform;
class World;
class Routine;
struct RoutineHandle;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  SlotId id() const { return id_; }

  // Physics and pointer events, delivered by the engine's systems.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}

  // Application events.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines owned by this component (defined in engine/time).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed and repeated calls by name, owned by this component (defined in engine/time). A delay
  // of 0 runs at the next frame's delayed-call pass.
  void Invoke(std::string_view name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string_view name, float delay, float period, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;

  // The per-frame passes a class may override (at any access level). AddComponent marks the ones
  // the class leaves alone when it can tell; the base versions note it too, so a pass leaves such
  // a component out from then on.
  enum Pass { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kPassCount };
  virtual void FixedUpdate() { no_override_[kFixedUpdatePass] = true; }
  virtual void Update() { no_override_[kUpdatePass] = true; }
  virtual void LateUpdate() { no_override_[kLateUpdatePass] = true; }

  GameObject* object_ = nullptr;
  SlotId id_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool destroy_pending_ = false;
  bool no_override_[kPassCount] = {false, false, false};
};

}  // namespace lb
