// SingletonComponent<T>: the base of every component of which a lane scene (or a popup) holds one
// instance that the rest of the game reaches through T::Inst() instead of a reference set in the
// scene.
//
// Rules: one slot per T for the whole run (it outlives scenes). When a T is created its creation
// hook registers it if the slot is empty, holds a destroyed component, or holds this very one; a
// second live T stays unregistered (it is not destroyed). Inst() answers the registered one while
// it exists, otherwise the first active T found by a scene search (not stored). A derived class
// may replace the hook (OnCreated) with creation work of its own; then it never registers.
#pragma once

#include "engine/object/component.h"
#include "engine/object/world.h"

namespace lb {

template <class T>
class SingletonComponent : public Component {
 public:
  static T* Inst() {
    if (T* registered = instance_.get()) return registered;
    if (!World::HasCurrent()) return nullptr;
    return World::Current().FindObjectOfType<T>();
  }

 protected:
  void Awake() final { OnCreated(); }
  // The creation hook; the default registers this component.
  virtual void OnCreated() { Register(); }
  void Register() {
    T* self = static_cast<T*>(this);
    if (!instance_ || instance_.get() == self) instance_ = Ref<T>(self);
  }

 private:
  static inline Ref<T> instance_;
};

}  // namespace lb
