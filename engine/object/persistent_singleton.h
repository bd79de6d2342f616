// PersistentSingleton<T>: the base of a long-lived manager component, of which the game keeps one
// instance for the whole run and reaches it through T::Instance(). A manager takes these rules with
// one line: `class SoundManager : public PersistentSingleton<SoundManager>`.
//
// Rules:
// - When a T wakes (Awake) and no T is the instance, it becomes the instance and its object (the
//   root of its tree) is moved to the scene that survives scene loads; then its AwakeAsInstance
//   runs.
// - A T that wakes while another T is the instance is a copy: it destroys its own object (at the
//   end of the frame, as Destroy does) and does nothing else. It is switched off at once, so it
//   gets no OnEnable, Start, Update, LateUpdate, pause or quit, and neither its AwakeAsInstance nor
//   its OnDestroyAsInstance ever runs.
// - Instance() reads empty from the moment the instance starts being destroyed (its
//   OnDestroyAsInstance already sees it empty), and in a later World; a T that wakes after that
//   becomes the new instance.
// - A manager puts its creation work in AwakeAsInstance and its tear-down in OnDestroyAsInstance
//   (Awake and OnDestroy are taken here). ForgetInstance empties the slot without destroying
//   anything, for tests that start over.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/world.h"

namespace lb {

template <class T>
class PersistentSingleton : public Component {
 public:
  // The living instance, or null.
  static T* Instance() { return instance_.get(); }

 protected:
  // The manager's own creation and tear-down work; only the instance runs them.
  virtual void AwakeAsInstance() {}
  virtual void OnDestroyAsInstance() {}

  static void ForgetInstance() { instance_.Reset(); }

 private:
  void Awake() final {
    T* self = static_cast<T*>(this);
    if (T* living = instance_.get(); living != nullptr && living != self) {
      SetEnabled(false);
      World::Current().Destroy(&gameObject());
      return;
    }
    instance_ = Ref<T>(self);
    World::Current().DontDestroyOnLoad(&gameObject());
    AwakeAsInstance();
  }

  void OnDestroy() final {
    if (instance_.get() != static_cast<T*>(this)) return;
    instance_.Reset();
    OnDestroyAsInstance();
  }

  static inline Ref<T> instance_;
};

}  // namespace lb
