// Ref<T>: a weak handle to a component (or, for Ref<GameObject>, to an object).
//
// A Ref reads as empty as soon as its target is destroyed (Destroy at the end of the frame,
// DestroyImmediate at once), so components keep Refs, never raw pointers, across frames.
// Dereference only after checking: `if (auto* ball = ball_.get()) ...`. operator-> asserts in debug
// builds.
#pragma once

#include <cassert>
#include <type_traits>

#include "engine/object/ids.h"

namespace lb {

class Component;
class GameObject;

namespace detail {
Component* LookupComponent(SlotId id);
GameObject* LookupObject(SlotId id);
SlotId IdOf(const Component* c);
SlotId IdOf(const GameObject* o);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target) : id_(target ? detail::IdOf(target) : SlotId{}) {}  // NOLINT

  // Conversion from a Ref of a derived class.
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT

  T* get() const {
    if (id_.IsNull()) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return detail::LookupObject(id_);
    } else {
      return static_cast<T*>(detail::LookupComponent(id_));
    }
  }
  T* operator->() const {
    T* p = get();
    assert(p != nullptr && "dereferenced an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  // True while the target exists (same as bool conversion).
  bool IsAlive() const { return get() != nullptr; }
  void Reset() { id_ = {}; }
  SlotId id() const { return id_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

 private:
  SlotId id_;
};

using ObjectRef = Ref<GameObject>;

}  // namespace lb
