/*
 * Holds delayed and repeating calls in one list and runs those that are due by game time. Run
 * first notes the serials of due calls and then looks each one up again, because a callback may
 * schedule or cancel and so change the list. While depth_ is above zero, cancelling only marks a
 * call, and Run erases the marked ones at its end.
 */
#include "engine/time/invoker.h"

#include <algorithm>

#include "engine/object/component.h"
#include "engine/object/world.h"
#include "engine/time/clock.h"

namespace lb {
namespace {
// Game time is a sum of frame steps, so rounding can leave it a hair short of a due time.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// A negative delay counts as zero. A null owner is stored as a null id, which Run exempts from the
// check that the owner still exists.
void Invoker::Schedule(const Component* owner, std::string_view name, float delay, float period,
                       std::function<void()> fn) {
  const Clock& clock = Clock::Current();
  calls_.push_back(Call{next_serial_++, owner != nullptr ? owner->id() : SlotId{},
                        std::string(name), clock.gameTime() + std::max(0.0f, delay), period,
                        clock.frameCount(), std::move(fn)});
}

void Invoker::Cancel(const Component* owner, std::string_view name) {
  const SlotId id = owner != nullptr ? owner->id() : SlotId{};
  for (Call& c : calls_) {
    if (c.owner == id && c.name == name) c.cancelled = true;
  }
  // During a pass marked calls stay in the list: IsPending ignores them, but Count() still
  // includes them.
  if (depth_ == 0) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void Invoker::CancelAll(const Component* owner) {
  const SlotId id = owner != nullptr ? owner->id() : SlotId{};
  for (Call& c : calls_) {
    if (c.owner == id) c.cancelled = true;
  }
  if (depth_ == 0) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

bool Invoker::IsPending(const Component* owner, std::string_view name) const {
  const SlotId id = owner != nullptr ? owner->id() : SlotId{};
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == id && c.name == name;
  });
}

void Invoker::Run() {
  const Clock& clock = Clock::Current();
  const uint64_t frame = clock.frameCount();
  const double now = clock.gameTime();
  // Serials of the calls due now, in due order.
  std::vector<std::pair<double, uint64_t>> due;
  for (const Call& c : calls_) {
    if (!c.cancelled && c.frame < frame && now + kTimeEpsilon >= c.due)
      due.emplace_back(c.due, c.serial);
  }
  if (due.empty()) return;
  // Pairs sort by due time and then by serial, which gives ties their scheduling order.
  std::sort(due.begin(), due.end());
  ++depth_;
  for (const auto& [when, serial] : due) {
    auto it = std::find_if(calls_.begin(), calls_.end(),
                           [s = serial](const Call& c) { return c.serial == s; });
    // A callback earlier in this pass may have cancelled this one.
    if (it == calls_.end() || it->cancelled) continue;
    const bool owned = !it->owner.IsNull();
    if (owned && (!World::HasCurrent() || World::Current().ComponentAt(it->owner) == nullptr)) {
      it->cancelled = true;
      continue;
    }
    std::function<void()> fn = it->fn;  // the call may schedule more and grow the list
    // The entry is settled before its callback runs, so the callback can cancel its own repetition
    // or schedule the same name again. With due 1.0 and period 0.5, running at 1.2 sets 1.5;
    // running at 3.0 sets 3.0, so missed repeats are dropped, not caught up.
    if (it->period > 0.0f) {
      it->due += it->period;
      if (it->due + kTimeEpsilon < now) it->due = now;
      it->frame = frame;
    } else {
      it->cancelled = true;
    }
    if (fn) fn();
  }
  --depth_;
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

// ---- Component shorthands ------------------------------------------------------------------

void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
  Invoker::Current().Schedule(this, name, delay, 0.0f, std::move(fn));
}
void Component::InvokeRepeating(std::string_view name, float delay, float period,
                                std::function<void()> fn) {
  Invoker::Current().Schedule(this, name, delay, period, std::move(fn));
}
void Component::CancelInvoke(std::string_view name) {
  Invoker::Current().Cancel(this, name);
}
void Component::CancelInvoke() {
  Invoker::Current().CancelAll(this);
}
bool Component::IsInvoking(std::string_view name) const {
  return Invoker::Current().IsPending(this, name);
}

}  // namespace lb
