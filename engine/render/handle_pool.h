// A slot array that stores resources under generation-checked handles.
//
// Rules: Add returns a fresh handle; Get returns nullptr for none, stale or out-of-range handles
// (never a different resource); Remove frees the slot and bumps its generation so old handles go
// stale. Freed slots are reused first, so long sessions do not grow the array.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/render_handles.h"

namespace lb::render {

template <typename HandleT, typename T>
class HandlePool {
 public:
  HandleT Add(T value) {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.value.emplace(std::move(value));
    return HandleT{slot + 1, s.generation};
  }

  T* Get(HandleT h) {
    if (h.index == 0 || h.index > slots_.size()) return nullptr;
    Slot& s = slots_[h.index - 1];
    if (s.generation != h.generation || !s.value) return nullptr;
    return &*s.value;
  }
  const T* Get(HandleT h) const { return const_cast<HandlePool*>(this)->Get(h); }

  // Returns false when the handle was already stale.
  bool Remove(HandleT h) {
    if (Get(h) == nullptr) return false;
    Slot& s = slots_[h.index - 1];
    s.value.reset();
    ++s.generation;
    free_.push_back(h.index - 1);
    return true;
  }

  size_t Size() const { return slots_.size() - free_.size(); }

  template <typename F>
  void ForEach(F&& f) {
    for (Slot& s : slots_)
      if (s.value) f(*s.value);
  }

  void Clear() {
    slots_.clear();
    free_.clear();
  }

 private:
  struct Slot {
    std::optional<T> value;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace lb::render
