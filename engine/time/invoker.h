// Invoker: delayed and repeated calls by name, owned by a component.
//
// Rules:
// - A call is due when game time reaches its time (1e-6 s tolerance), never in the frame it was
//   scheduled; due calls run in due-time order, ties in scheduling order, at most once per frame
//   each (a repeating call with a period shorter than a frame runs once a frame).
// - A call whose owner has been destroyed is dropped silently. Calls keep running while the owner
//   is disabled or inactive.
// - Cancel by owner and name, or every call of an owner. IsInvoking tells whether one is pending.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scoped_current.h"
#include "engine/object/ids.h"

namespace lb {

class Component;

// Current() is the most recently made one that still exists.
class Invoker : public ScopedCurrent<Invoker> {
 public:
  // period <= 0: once.
  void Schedule(const Component* owner, std::string_view name, float delay, float period,
                std::function<void()> fn);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool IsPending(const Component* owner, std::string_view name) const;
  size_t Count() const { return calls_.size(); }

  // The delayed-call pass of the frame loop.
  void Run();

 private:
  struct Call {
    uint64_t serial;
    SlotId owner;
    std::string name;
    double due;
    float period;
    uint64_t frame;  // frame when scheduled or last run
    std::function<void()> fn;
    bool cancelled = false;
  };

  std::vector<Call> calls_;
  uint64_t next_serial_ = 1;
  int depth_ = 0;
};

}  // namespace lb
