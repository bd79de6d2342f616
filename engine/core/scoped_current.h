// ScopedCurrent<T, Rule>: the "current" instance of an engine service (the engine, the world, the
// clock, the input system...), which code anywhere reaches through T::Current() instead of being
// handed a reference.
//
// A class takes part by deriving publicly from ScopedCurrent<itself, rule>; it then has
// T::Current() (a reference; asserts that one exists), T::HasCurrent() and T::CurrentOrNull().
// A class whose callers want a pointer declares its own `static T* Current()` returning
// CurrentOrNull().
//
// Rules, by CurrentRule:
// - kStacked: every new instance becomes current when it is made, and remembers the one it
//   replaced; when the current one is destroyed, the one before it is current again. Instances may
//   be destroyed in any order: one that is not current just leaves the stack, so Current() never
//   names a destroyed instance.
// - kOnlyOne: at most one instance may exist at a time (making a second one fails an assertion);
//   it is current for its whole life, and none is current after it.
// - kSetByCaller: making an instance changes nothing; SetCurrent(p) makes `p` (or, with null,
//   none) current. Destroying the current instance leaves none current.
// An instance is current from its base's construction to its base's destruction: during its own
// members' constructors and destructors too. One current instance per T for the whole process;
// main thread only.
#pragma once

#include <cassert>

namespace lb {

enum class CurrentRule { kStacked, kOnlyOne, kSetByCaller };

template <class T, CurrentRule Rule = CurrentRule::kStacked>
class ScopedCurrent {
 public:
  ScopedCurrent(const ScopedCurrent&) = delete;
  ScopedCurrent& operator=(const ScopedCurrent&) = delete;

  static T& Current() {
    assert(current_ != nullptr && "no current instance of this type exists");
    return static_cast<T&>(*current_);
  }
  static bool HasCurrent() { return current_ != nullptr; }
  static T* CurrentOrNull() { return current_ != nullptr ? static_cast<T*>(current_) : nullptr; }

  static void SetCurrent(T* instance) requires(Rule == CurrentRule::kSetByCaller) {
    current_ = instance;
  }

 protected:
  ScopedCurrent() {
    if constexpr (Rule != CurrentRule::kSetByCaller) {
      assert((Rule != CurrentRule::kOnlyOne || current_ == nullptr) &&
             "only one instance at a time");
      previous_ = current_;
      current_ = this;
    }
  }

  ~ScopedCurrent() {
    if (current_ == this) {
      current_ = previous_;
      return;
    }
    // Not the current one: unlink it from the instance made right after it.
    for (ScopedCurrent* later = current_; later != nullptr; later = later->previous_) {
      if (later->previous_ == this) {
        later->previous_ = previous_;
        return;
      }
    }
  }

 private:
  static inline ScopedCurrent* current_ = nullptr;
  // The current one when this was made (always null for kSetByCaller).
  ScopedCurrent* previous_ = nullptr;
};

}  // namespace lb
