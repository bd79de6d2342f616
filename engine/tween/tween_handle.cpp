/*
 * Lets callers control and configure tweens through small values instead of pointers. Calls
 * resolve the manager serial, index and generation to a node again, and do nothing, or return a
 * neutral value, when that fails. Changes go to the node, so the methods can be const and return a
 * copy for chaining. A tween with a parent refuses changes that would disturb its sequence's
 * timeline, and a sequence accepts new items only while it is unlocked and not nested.
 */
#include "engine/tween/tween_handle.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace lb {

TweenManager* TweenHandle::Manager() const {
  return TweenManager::FromSerial(manager_);
}

tween::Node* TweenHandle::Resolve() const {
  TweenManager* m = Manager();
  return m ? m->Resolve(index_, generation_) : nullptr;
}

bool TweenHandle::IsActive() const {
  return Resolve() != nullptr;
}

bool TweenHandle::IsPlaying() const {
  // A nested tween follows its outermost sequence, so the paused flag of the root decides.
  const tween::Node* n = Resolve();
  while (n && n->parent) n = n->parent;
  return n && !n->paused;
}

void TweenHandle::Kill(bool complete) const {
  tween::Node* n = Resolve();
  if (!n) return;
  if (n->parent) {
    log::Warning("[Tween] A tween inside a sequence is killed with its sequence only");
    return;
  }
  Manager()->Kill(n, complete);
}

void TweenHandle::Pause() const {
  if (tween::Node* n = Resolve()) {
    if (n->parent) {
      log::Warning("[Tween] A tween inside a sequence follows its sequence; pause the sequence");
      return;
    }
    n->paused = true;
  }
}

void TweenHandle::Play() const {
  if (tween::Node* n = Resolve()) {
    if (n->parent) {
      log::Warning("[Tween] A tween inside a sequence follows its sequence; play the sequence");
      return;
    }
    n->paused = false;
  }
}

double TweenHandle::Elapsed(bool include_loops) const {
  const tween::Node* n = Resolve();
  return n ? n->Elapsed(include_loops) : 0.0;
}

double TweenHandle::Duration(bool include_loops) const {
  const tween::Node* n = Resolve();
  if (!n) return 0.0;
  if (!include_loops) return n->duration;
  // TotalDuration includes the delay: a total of 7 s with a delay of 1 s gives 6.
  return n->TotalDuration() - n->delay;
}

double TweenHandle::Delay() const {
  const tween::Node* n = Resolve();
  return n ? n->delay : 0.0;
}

int TweenHandle::CompletedLoops() const {
  const tween::Node* n = Resolve();
  if (!n || !n->started) return 0;
  // loop counts from 0: a tween in its third loop has completed 2, and once finished there it
  // reports 3.
  return n->completed ? n->loop + 1 : n->loop;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (tween::Node* n = Resolve()) {
    if (n->parent) {
      log::Warning("[Tween] The delay of a tween inside a sequence is fixed");
    } else if (!(seconds >= 0.0f)) {
      // NaN lands here too, because the test is negated.
      log::Warning("[Tween] Negative or invalid delay ignored");
    } else {
      n->delay = seconds;
    }
  }
  return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (tween::Node* n = Resolve()) n->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (tween::Node* n = Resolve()) {
    if (n->parent) {
      log::Warning("[Tween] The loops of a tween inside a sequence are fixed");
    } else {
      // Negative counts collapse to the single value -1, and 0 becomes 1: -5 gives -1, 0 gives 1,
      // 3 gives 3.
      n->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
      n->loop_type = type;
      if (n->IsSequence() && type == LoopType::kIncremental) n->loop_type = LoopType::kRestart;
    }
  }
  return *this;
}

TweenHandle TweenHandle::OnStart(Callback callback) const {
  // There is one slot, so a later call replaces the callback set before.
  if (tween::Node* n = Resolve()) n->on_start = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnUpdate(Callback callback) const {
  if (tween::Node* n = Resolve()) n->on_update = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnStepComplete(Callback callback) const {
  if (tween::Node* n = Resolve()) n->on_step_complete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnComplete(Callback callback) const {
  if (tween::Node* n = Resolve()) n->on_complete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::OnKill(Callback callback) const {
  if (tween::Node* n = Resolve()) n->on_kill = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::SetOwner(uint64_t owner) const {
  if (tween::Node* n = Resolve()) n->owner = owner;
  return *this;
}

TweenHandle TweenHandle::SetAlive(std::function<bool()> alive) const {
  if (tween::Node* n = Resolve()) n->alive = std::move(alive);
  return *this;
}

// --- SequenceHandle ------------------------------------------------------------------------------

namespace {

tween::Sequence* AsSequence(tween::Node* n) {
  return n && n->IsSequence() ? static_cast<tween::Sequence*>(n) : nullptr;
}

}  // namespace

// The shared path of Append, Join and Insert; what names the caller in the log. A refusal leaves
// both the tween and the sequence unchanged.
SequenceHandle SequenceHandle::Add(const TweenHandle& tween, double at, const char* what) const {
  tween::Sequence* seq = AsSequence(Resolve());
  if (!seq) return *this;
  // An enclosing sequence took this one's length when it was added, so growth after that would not
  // be counted.
  if (seq->Locked() || seq->parent) {
    log::Warning(std::string("[Tween] ") + what +
                 " refused: the sequence has already started or sits in another sequence");
    return *this;
  }
  tween::Node* child = tween.Resolve();
  // The sequence keeps a raw pointer to the child, so both must belong to the same manager.
  if (!child || tween.manager_ != manager_) {
    log::Warning(std::string("[Tween] ") + what + " refused: no such tween in this manager");
    return *this;
  }
  // A child in two sequences would be moved by two timelines, and one already under way would not
  // begin at its slot.
  if (child == seq || child->parent || child->started || child->time > 0.0) {
    log::Warning(std::string("[Tween] ") + what +
                 " refused: the tween is this sequence, already in one, or already playing");
    return *this;
  }
  if (child->Forever()) {
    log::Warning("[Tween] A tween looping forever cannot sit in a sequence; it plays once");
    // A sequence needs a finite child length to work out its own duration.
    child->loops = 1;
  }
  // From here the child's handle refuses delay and loop changes, so the length AddTween reads next
  // stays correct.
  child->parent = seq;
  // Cleared now, because Play refuses a tween that has a parent.
  child->paused = false;
  seq->AddTween(at, child);
  return *this;
}

SequenceHandle SequenceHandle::Append(const TweenHandle& tween) const {
  const tween::Sequence* seq = AsSequence(Resolve());
  // After a 2 s tween and a 0.5 s interval, this places the next one at 2.5.
  return seq ? Add(tween, seq->duration, "Append") : *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandle& tween) const {
  const tween::Sequence* seq = AsSequence(Resolve());
  // Uses the start of the last item added, callbacks included; AppendInterval does not move this
  // point.
  return seq ? Add(tween, seq->LastStart(), "Join") : *this;
}

SequenceHandle SequenceHandle::Insert(float at_seconds, const TweenHandle& tween) const {
  if (!(at_seconds >= 0.0f)) {
    log::Warning("[Tween] Insert at a negative or invalid time refused");
    return *this;
  }
  return Add(tween, at_seconds, "Insert");
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
  tween::Sequence* seq = AsSequence(Resolve());
  if (!seq) return *this;
  if (seq->Locked() || seq->parent || !(seconds >= 0.0f)) {
    log::Warning(
        "[Tween] AppendInterval refused (sequence started or nested, or negative interval)");
    return *this;
  }
  // Adds no item: only the end moves, and the next Append starts there.
  seq->Extend(seconds);
  return *this;
}

SequenceHandle SequenceHandle::PrependInterval(float seconds) const {
  tween::Sequence* seq = AsSequence(Resolve());
  if (!seq) return *this;
  if (seq->Locked() || seq->parent || !(seconds >= 0.0f)) {
    log::Warning(
        "[Tween] PrependInterval refused (sequence started or nested, or negative interval)");
    return *this;
  }
  // Shifts the items and the Join point together, so their spacing is kept.
  seq->Prepend(seconds);
  return *this;
}

SequenceHandle SequenceHandle::AppendCallback(Callback callback) const {
  tween::Sequence* seq = AsSequence(Resolve());
  if (!seq) return *this;
  return InsertCallback(static_cast<float>(seq->duration), std::move(callback));
}

SequenceHandle SequenceHandle::InsertCallback(float at_seconds, Callback callback) const {
  tween::Sequence* seq = AsSequence(Resolve());
  if (!seq) return *this;
  if (seq->Locked() || seq->parent || !(at_seconds >= 0.0f)) {
    log::Warning("[Tween] InsertCallback refused (sequence started or nested, or negative time)");
    return *this;
  }
  seq->AddCallback(at_seconds, std::move(callback));
  return *this;
}

SequenceHandle SequenceHandle::SetDelay(float seconds) const {
  // Forwards to the base and returns the sequence type, so that Append or Join can still follow in
  // a chain; the setters below do the same.
  TweenHandle::SetDelay(seconds);
  return *this;
}
SequenceHandle SequenceHandle::SetLoops(int count, LoopType type) const {
  TweenHandle::SetLoops(count, type);
  return *this;
}
SequenceHandle SequenceHandle::OnStart(Callback callback) const {
  TweenHandle::OnStart(std::move(callback));
  return *this;
}
SequenceHandle SequenceHandle::OnUpdate(Callback callback) const {
  TweenHandle::OnUpdate(std::move(callback));
  return *this;
}
SequenceHandle SequenceHandle::OnStepComplete(Callback callback) const {
  TweenHandle::OnStepComplete(std::move(callback));
  return *this;
}
SequenceHandle SequenceHandle::OnComplete(Callback callback) const {
  TweenHandle::OnComplete(std::move(callback));
  return *this;
}
SequenceHandle SequenceHandle::OnKill(Callback callback) const {
  TweenHandle::OnKill(std::move(callback));
  return *this;
}
SequenceHandle SequenceHandle::SetOwner(uint64_t owner) const {
  // Tweens inside keep their own ids, and Sequence::HasOwner matches those too.
  TweenHandle::SetOwner(owner);
  return *this;
}
SequenceHandle SequenceHandle::SetAlive(std::function<bool()> alive) const {
  // Sequence::CheckAlive also asks the tweens inside, so a lost one counts whatever this predicate
  // returns.
  TweenHandle::SetAlive(std::move(alive));
  return *this;
}

}  // namespace lb
