// TweenHandle: a weak handle to a tween or sequence (manager, slot index and generation).
//
// A handle never keeps its tween alive and is always safe to use: once the tween has finished or
// been killed, or its manager is gone, it reads inactive, queries answer zero and every call does
// nothing. The fluent setters return the handle, so settings chain after creation:
//   TweenHandle t = tweens.To<float>(get, set, 1.0f, 0.5f).SetEase(Ease::kLinear).OnComplete(f);
// Callbacks and settings should be set before the first Update that plays the tween; delay and
// loops of a tween already placed in a sequence are fixed and changing them is refused with a
// warning. Kill semantics:
// - Kill(false) stops the tween where it is: OnComplete does not run, OnKill does.
// - Kill(true) jumps to the end value (a tween looping forever: the end of its current loop),
//   runs OnUpdate, OnStepComplete and OnComplete, then OnKill. A tween whose target is gone is
//   killed without completing.
// A tween inside a sequence is driven and killed by its sequence only: Kill, Pause and Play on it
// are refused with a warning. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_node.h"

namespace lb {

class TweenManager;
namespace tween {
class Node;
}

class TweenHandle {
 public:
  using Callback = std::function<void()>;

  TweenHandle() = default;

  // The tween exists: waiting for its delay, playing, paused, or inside a live sequence.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Kills the tween (see the header comment). Does nothing on an inactive handle.
  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;

  // Seconds played after the delay (all loops, or within the current loop); 0 when inactive.
  double Elapsed(bool include_loops = true) const;
  // Seconds of every loop, or of one; +infinity for a tween looping forever; 0 when inactive.
  double Duration(bool include_loops = true) const;
  double Delay() const;
  int CompletedLoops() const;

  TweenHandle SetDelay(float seconds) const;
  TweenHandle SetEase(Ease ease) const;
  // count: -1 loops forever; 0 counts as 1.
  TweenHandle SetLoops(int count, LoopType type = LoopType::kRestart) const;
  TweenHandle OnStart(Callback callback) const;
  TweenHandle OnUpdate(Callback callback) const;
  TweenHandle OnStepComplete(Callback callback) const;
  TweenHandle OnComplete(Callback callback) const;
  TweenHandle OnKill(Callback callback) const;
  // The object the tween belongs to, for TweenManager::KillAllWithOwner.
  TweenHandle SetOwner(uint64_t owner) const;
  // The target still exists; once false, the tween is killed without completing at its next
  // update.
  TweenHandle SetAlive(std::function<bool()> alive) const;

  // Forgets the tween (the handle reads inactive; the tween runs on).
  void Reset() { *this = TweenHandle(); }

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 protected:
  friend class TweenManager;
  friend class SequenceHandle;
  TweenHandle(uint32_t manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  TweenManager* Manager() const;
  tween::Node* Resolve() const;

  uint32_t manager_ = 0;
  uint32_t index_ = 0;  // slot + 1; 0 = none
  uint32_t generation_ = 0;
};

// A handle to a sequence, with the builder operations. Building is only possible before the
// sequence starts playing; a tween added must be fresh (created but not yet updated), belong to
// the same manager, not be in another sequence, and not loop forever (it then plays once, with a
// warning). Refused operations log a warning and change nothing.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;

  // At the current end of the sequence.
  SequenceHandle Append(const TweenHandle& tween) const;
  // At the start time of the item added last.
  SequenceHandle Join(const TweenHandle& tween) const;
  SequenceHandle Insert(float at_seconds, const TweenHandle& tween) const;
  SequenceHandle AppendInterval(float seconds) const;
  // Shifts everything already added later by `seconds`.
  SequenceHandle PrependInterval(float seconds) const;
  SequenceHandle AppendCallback(Callback callback) const;
  SequenceHandle InsertCallback(float at_seconds, Callback callback) const;

  SequenceHandle SetDelay(float seconds) const;
  SequenceHandle SetLoops(int count, LoopType type = LoopType::kRestart) const;
  SequenceHandle OnStart(Callback callback) const;
  SequenceHandle OnUpdate(Callback callback) const;
  SequenceHandle OnStepComplete(Callback callback) const;
  SequenceHandle OnComplete(Callback callback) const;
  SequenceHandle OnKill(Callback callback) const;
  SequenceHandle SetOwner(uint64_t owner) const;
  SequenceHandle SetAlive(std::function<bool()> alive) const;

 private:
  friend class TweenManager;
  explicit SequenceHandle(const TweenHandle& h) : TweenHandle(h) {}
  SequenceHandle Add(const TweenHandle& tween, double at, const char* what) const;
};

}  // namespace lb
