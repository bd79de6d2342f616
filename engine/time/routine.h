// Routines: resumable functions (C++20 coroutines) stepped by the frame loop.
//
//   Routine Countdown() {
//     co_await WaitForSeconds{2.0f};   // game time
//     co_await NextFrame{};
//     co_await WaitUntil{[this] { return ready_; }};
//     co_await EndOfFrame{};           // after rendering, this frame
//     co_await NextPhysicsStep{};      // just after the engine's next physics step
//     co_await OtherRoutine();         // runs it (owned by the same component) until it ends
//   }
//   StartRoutine(Countdown());          // from a Component
//
// Rules:
// - Starting a routine runs it at once up to its first wait.
// - A routine belongs to the component that started it and stops (its frame is destroyed, it never
//   resumes) when that component is destroyed or its object is deactivated, or on StopRoutine /
//   StopAllRoutines. A routine may stop itself or its siblings; it ends at its next wait.
// - A WaitUntil / WaitWhile condition must be trivially destructible (a compile-time check): see
//   RoutineCondition below.
// - Waits resume in their phase of the frame (see engine/runtime/engine.h for the frame order):
//   next-frame, seconds and condition waits after Update, physics-step waits after the physics
//   step, end-of-frame waits after rendering. A next-frame or seconds wait never resumes in the
//   frame it began; WaitForSeconds compares game time with a 1e-6 s tolerance.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/scoped_current.h"
#include "engine/object/ids.h"

namespace lb {

class Component;
class RoutineScheduler;

struct RoutineHandle {
  uint64_t id = 0;
  bool IsNull() const { return id == 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

struct WaitForSeconds {
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct NextPhysicsStep {};
// A condition must be trivially destructible (capture references, pointers, Refs and plain
// values, not strings or containers): GCC 12 can destroy a temporary of a co_await expression
// twice, which is harmless only for such a value.
template <class Condition>
concept RoutineCondition =
    std::is_trivially_destructible_v<std::decay_t<Condition>> && std::is_invocable_r_v < bool,
        std::decay_t<Condition>
& > ;
struct WaitUntil {
  template <RoutineCondition Condition>
  explicit WaitUntil(Condition&& c) : condition(std::forward<Condition>(c)) {}
  std::function<bool()> condition;
};
struct WaitWhile {
  template <RoutineCondition Condition>
  explicit WaitWhile(Condition&& c) : condition(std::forward<Condition>(c)) {}
  std::function<bool()> condition;
};

enum class WaitKind { kNone, kNextFrame, kSeconds, kUntil, kEndOfFrame, kPhysicsStep, kChild };

struct WaitState {
  WaitKind kind = WaitKind::kNone;
  double until_game_time = 0.0;
  std::function<bool()> condition;  // true = resume
  uint64_t frame = 0;               // frame in which the wait began
  uint64_t physics_step = 0;        // physics steps done when the wait began
  uint64_t child = 0;               // routine awaited
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitState wait;
    RoutineScheduler* scheduler = nullptr;
    uint64_t entry_id = 0;
    SlotId owner;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    // The wait is written into the promise by await_transform itself, so the awaiter holds
    // nothing that needs destroying: GCC 12 can destroy a co_await's awaiter temporary twice,
    // which freed a heap-held condition (a lambda with a large capture) twice.
    struct SimpleAwaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept {}
      void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
      promise_type* promise;
      std::unique_ptr<Routine> child;
      uint64_t child_id = 0;
      bool await_ready() const noexcept { return false; }
      bool await_suspend(Handle) noexcept;
      void await_resume() const noexcept {}
    };

    SimpleAwaiter await_transform(WaitForSeconds w);
    SimpleAwaiter await_transform(NextFrame);
    SimpleAwaiter await_transform(EndOfFrame);
    SimpleAwaiter await_transform(NextPhysicsStep);
    SimpleAwaiter await_transform(WaitUntil&& w);
    SimpleAwaiter await_transform(WaitWhile&& w);
    ChildAwaiter await_transform(Routine child);
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over (to the scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Owns and steps every routine. One current scheduler per engine: Current() is the most recently
// made one that still exists.
class RoutineScheduler : public ScopedCurrent<RoutineScheduler> {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();

  // Starts `routine` owned by `owner` (may be null: owned by nobody, stopped only by handle) and
  // runs it to its first wait. Returns a null handle if it finished right away.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // Phases, called by the frame loop.
  void ResumeUpdatePhase();
  void ResumeAfterPhysicsStep();
  void ResumeEndOfFrame();

 private:
  friend struct Routine::promise_type;

  struct Entry {
    uint64_t id = 0;
    Routine::Handle handle;
    SlotId owner;
    bool has_owner = false;
    bool running = false;
    bool stopped = false;
    bool finished = false;
  };

  uint64_t StartInternal(SlotId owner, bool has_owner, Routine routine);
  void ResumeEntry(Entry& entry);
  bool OwnerAlive(const Entry& entry) const;
  bool IsReady(const Entry& entry, WaitKind phase) const;
  void RunPhase(WaitKind phase);
  Entry* Find(uint64_t id);
  const Entry* Find(uint64_t id) const;
  void Kill(Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t next_id_ = 1;
  int depth_ = 0;
};

}  // namespace lb
