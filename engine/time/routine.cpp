/*
 * Suspends coroutines on a described wait and resumes them once that wait is met. A co_await
 * stores a WaitState in the promise through await_transform, then control falls back to
 * ResumeEntry; a later RunPhase asks IsReady about that state and resumes the coroutine. Kill only
 * marks an entry whose coroutine is executing, and ResumeEntry destroys the frame once it
 * suspends. depth_ counts the starts and passes in progress, and Compact frees entries only when
 * it is back at zero.
 */
#include "engine/time/routine.h"

#include <algorithm>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/time/clock.h"

namespace lb {
namespace {
// Lets a wait end when summed frame times land a hair short of the deadline, which would otherwise
// cost one more frame.
constexpr double kTimeEpsilon = 1e-6;

uint64_t FrameNow() {
  return Clock::HasCurrent() ? Clock::Current().frameCount() : 0;
}
uint64_t PhysicsStepsNow() {
  return Clock::HasCurrent() ? Clock::Current().fixedStepCount() : 0;
}
double GameTimeNow() {
  return Clock::HasCurrent() ? Clock::Current().gameTime() : 0.0;
}
}  // namespace

// ---- Routine -------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

using Promise = Routine::promise_type;

Promise::SimpleAwaiter Promise::await_transform(WaitForSeconds w) {
  WaitState s;
  s.kind = WaitKind::kSeconds;
  s.until_game_time = GameTimeNow() + static_cast<double>(w.seconds);
  // The frame number matters even for a zero wait: begun in frame 10, its deadline has already
  // passed, but IsReady holds it until frame 11.
  s.frame = FrameNow();
  wait = std::move(s);
  return {};
}

Promise::SimpleAwaiter Promise::await_transform(NextFrame) {
  WaitState s;
  s.kind = WaitKind::kNextFrame;
  s.frame = FrameNow();
  wait = std::move(s);
  return {};
}

Promise::SimpleAwaiter Promise::await_transform(EndOfFrame) {
  WaitState s;
  s.kind = WaitKind::kEndOfFrame;
  s.frame = FrameNow();
  wait = std::move(s);
  return {};
}

Promise::SimpleAwaiter Promise::await_transform(NextPhysicsStep) {
  WaitState s;
  s.kind = WaitKind::kPhysicsStep;
  s.physics_step = PhysicsStepsNow();
  s.frame = FrameNow();
  wait = std::move(s);
  return {};
}

Promise::SimpleAwaiter Promise::await_transform(WaitUntil&& w) {
  WaitState s;
  s.kind = WaitKind::kUntil;
  s.condition = std::move(w.condition);
  s.frame = FrameNow();
  wait = std::move(s);
  return {};
}

Promise::SimpleAwaiter Promise::await_transform(WaitWhile&& w) {
  WaitState s;
  s.kind = WaitKind::kUntil;
  s.condition = [c = std::move(w.condition)] { return !c(); };
  s.frame = FrameNow();
  wait = std::move(s);
  return {};
}

// The child is only stored here; ChildAwaiter::await_suspend starts it, once the parent is
// suspended.
Promise::ChildAwaiter Promise::await_transform(Routine child) {
  return {this, std::make_unique<Routine>(std::move(child)), 0};
}

bool Promise::ChildAwaiter::await_suspend(Handle) noexcept {
  RoutineScheduler* const routines = promise->scheduler;
  // The child gets an entry of its own under the parent's owner, so stopping the parent by handle
  // leaves it running. Its first run happens inside this call, nested in the parent's resume.
  child_id = routines->StartInternal(promise->owner, !promise->owner.IsNull(), std::move(*child));
  if (child_id == 0) return false;  // finished at once: carry on without suspending
  WaitState s;
  s.kind = WaitKind::kChild;
  s.child = child_id;
  s.frame = FrameNow();
  promise->wait = std::move(s);
  return true;
}

// ---- Scheduler -----------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (e->handle) e->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  const SlotId owner_id = owner != nullptr ? owner->id() : SlotId{};
  return RoutineHandle{StartInternal(owner_id, owner != nullptr, std::move(routine))};
}

uint64_t RoutineScheduler::StartInternal(SlotId owner, bool has_owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = next_id_++;
  entry->handle = handle;
  entry->owner = owner;
  entry->has_owner = has_owner;
  // Set before the first resume, because a co_await on another routine reads scheduler and owner
  // from the promise.
  handle.promise().scheduler = this;
  handle.promise().entry_id = entry->id;
  handle.promise().owner = owner;
  // The reference points at the heap entry, not the vector slot, so it survives routines started
  // during the resume that make entries_ grow.
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  const uint64_t id = ref.id;
  // Holding depth_ above zero stops nested Start or Stop calls from freeing this entry while it is
  // in use.
  ++depth_;
  ResumeEntry(ref);
  --depth_;
  const Entry* after = Find(id);
  // Read before Compact, which may free the entry. A routine that stopped itself during its first
  // run also returns 0.
  const bool alive = after != nullptr && !after->finished && !after->stopped;
  Compact();
  return alive ? id : 0;
}

void RoutineScheduler::ResumeEntry(Entry& entry) {
  entry.running = true;
  entry.handle.promise().wait = WaitState{};
  entry.handle.resume();
  entry.running = false;
  if (entry.handle.done()) entry.finished = true;
  if (entry.finished || entry.stopped) Kill(entry);
}

void RoutineScheduler::Kill(Entry& entry) {
  entry.stopped = true;
  if (entry.running) return;  // destroyed when it suspends
  if (entry.handle) {
    entry.handle.destroy();
    entry.handle = nullptr;
  }
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  for (auto& e : entries_) {
    if (e->id == id) return e.get();
  }
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  for (const auto& e : entries_) {
    if (e->id == id) return e.get();
  }
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = Find(handle.id)) Kill(*e);
  Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (owner == nullptr) return;
  const SlotId id = owner->id();
  for (auto& e : entries_) {
    // has_owner is tested first because ownerless entries carry a default SlotId that must not be
    // matched.
    if (e->has_owner && e->owner == id) Kill(*e);
  }
  Compact();
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) Kill(*e);
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id);
  return e != nullptr && !e->stopped && !e->finished;
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped && !e->finished; }));
}

bool RoutineScheduler::OwnerAlive(const Entry& entry) const {
  if (!entry.has_owner) return true;
  // With no world the owner cannot be looked up, so an owned routine counts as dead and RunPhase
  // kills it.
  if (!World::HasCurrent()) return false;
  const Component* c = World::Current().ComponentAt(entry.owner);
  return c != nullptr && !c->IsDestroyed() && c->gameObject().activeInHierarchy();
}

bool RoutineScheduler::IsReady(const Entry& entry, WaitKind phase) const {
  const WaitState& w = entry.handle.promise().wait;
  const uint64_t frame = FrameNow();
  switch (phase) {
    case WaitKind::kPhysicsStep:
      return w.kind == WaitKind::kPhysicsStep && PhysicsStepsNow() > w.physics_step;
    case WaitKind::kEndOfFrame:
      // No frame test: a wait begun during Update resumes after rendering in the same frame.
      return w.kind == WaitKind::kEndOfFrame;
    default:
      break;
  }
  // The update phase.
  switch (w.kind) {
    case WaitKind::kNextFrame:
      return frame > w.frame;
    case WaitKind::kSeconds:
      // Begun at game time 10.0 with 2 s, the deadline is 12.0, and 11.9999995 passes because
      // adding 1e-6 reaches it.
      return frame > w.frame && GameTimeNow() + kTimeEpsilon >= w.until_game_time;
    case WaitKind::kUntil:
      return frame > w.frame && (!w.condition || w.condition());
    case WaitKind::kChild: {
      const Entry* child = Find(w.child);
      // A missing child has been removed by Compact, so it ended. A parent sits before its child
      // in entries_, so a child ending in an update pass releases it in the next one.
      return child == nullptr || child->stopped || child->finished;
    }
    default:
      return false;
  }
}

void RoutineScheduler::RunPhase(WaitKind phase) {
  if (entries_.empty()) return;
  ++depth_;
  // Entries are heap-allocated and only freed by Compact, which waits for depth 0, so the pointers
  // stay valid through the pass; routines started during it join the next pass.
  std::vector<Entry*> snapshot;
  snapshot.reserve(entries_.size());
  for (const auto& e : entries_) {
    if (!e->stopped && !e->finished) snapshot.push_back(e.get());
  }
  for (Entry* e : snapshot) {
    // Repeats the snapshot's test because a routine resumed earlier in this pass may have stopped
    // this one; running catches a pass begun from inside a routine.
    if (e->stopped || e->finished || e->running) continue;
    // Checked before IsReady, so a condition that captures the component is not called after its
    // owner has gone.
    if (!OwnerAlive(*e)) {
      Kill(*e);
      continue;
    }
    if (IsReady(*e, phase)) ResumeEntry(*e);
  }
  --depth_;
  Compact();
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const auto& e) {
    return (e->stopped || e->finished) && !e->running && !e->handle;
  });
}

void RoutineScheduler::ResumeUpdatePhase() {
  // kNextFrame stands for the whole update phase here: IsReady also tests seconds, condition and
  // child waits under it.
  RunPhase(WaitKind::kNextFrame);
}
void RoutineScheduler::ResumeAfterPhysicsStep() {
  RunPhase(WaitKind::kPhysicsStep);
}
void RoutineScheduler::ResumeEndOfFrame() {
  RunPhase(WaitKind::kEndOfFrame);
}

// ---- Component shorthands ------------------------------------------------------------------

RoutineHandle Component::StartRoutine(Routine routine) {
  return RoutineScheduler::Current().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
  RoutineScheduler::Current().Stop(handle);
}
void Component::StopAllRoutines() {
  RoutineScheduler::Current().StopAll(this);
}

}  // namespace lb
