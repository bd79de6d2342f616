// The timeline every tween and sequence shares (internal to the tween library; game code uses
// TweenManager and TweenHandle).
//
// A node has a delay, the duration of one loop, a loop count (-1 = forever) and a loop type, and
// is moved by one operation: GotoTime(t), where t is the node's own clock counted from its
// creation, delay included. Moving fires the callbacks for what was passed on the way:
// - OnStart once, when the delay has run out, before the first value is written (that is also
//   when a tween reads its start value).
// - Each loop boundary crossed writes that loop's end value, then fires OnStepComplete.
// - Every move writes the value, then fires OnUpdate.
// - Reaching the end of the last loop writes the end value and fires OnUpdate, OnStepComplete and
//   OnComplete, once (a parent sequence that rewinds the node arms it again).
// OnKill is fired by the manager, always last. Time comparisons allow kTimeEpsilon, so float frame
// steps summed in double never add a frame. A callback may kill its own node (or its parent):
// every step after a callback checks Stopped() and gives up. Nodes are freed by the manager only
// between passes, so a node is never destroyed while one of its callbacks runs.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace lb {

enum class LoopType {
  kRestart,      // every loop runs from the start value to the end value
  kYoyo,         // every other loop runs backwards, from the end value to the start value
  kIncremental,  // every loop continues from where the previous one ended
};

namespace tween {

inline constexpr double kTimeEpsilon = 1e-6;

using Callback = std::function<void()>;
using AliveCheck = std::function<bool()>;

class Node {
 public:
  virtual ~Node() = default;

  // Moves to time `t` of the node's own clock (see the header comment).
  void GotoTime(double t);
  // Jumps to the end (of the last loop; looping forever, of the current loop) and fires what
  // reaching it fires. Does nothing once completed or stopped.
  void Finish();

  // False when the target (of this node or, for a sequence, of any of its tweens) is gone.
  virtual bool CheckAlive() const { return !alive || alive(); }
  virtual bool HasOwner(uint64_t id) const { return owner == id; }
  virtual bool IsSequence() const { return false; }

  bool Stopped() const { return dead || lost_target; }
  bool Forever() const { return loops < 0; }
  // Delay plus every loop; +infinity when looping forever.
  double TotalDuration() const;
  // Time played after the delay: over all loops, or within the current loop.
  double Elapsed(bool include_loops) const;

  // Settings.
  double delay = 0.0;
  double duration = 0.0;  // one loop
  int loops = 1;          // -1 = forever
  LoopType loop_type = LoopType::kRestart;
  Ease ease = Ease::kDefault;
  Callback on_start, on_update, on_step_complete, on_complete, on_kill;
  AliveCheck alive;
  uint64_t owner = 0;

  // Bookkeeping owned by the manager.
  uint32_t slot = 0;
  Node* parent = nullptr;  // the sequence that drives this node, if any
  bool paused = false;
  bool dead = false;         // killed: handles read inactive, freed after the pass
  bool killing = false;      // a kill is running its completion (kills from inside wait for it)
  bool lost_target = false;  // a target died while a sequence was driving it

  // Playback state.
  double time = 0.0;
  bool started = false;
  bool completed = false;
  bool rendered = false;
  int loop = 0;      // index of the loop last written
  double pos = 0.0;  // position within that loop, in [0, duration]

 protected:
  // Reads start values; called once, just before OnStart.
  virtual void Startup() {}
  // Writes the value at position `position` (seconds, 0..duration) of loop `loop_index`.
  virtual void Render(int loop_index, double position) = 0;

  // Mirrored for odd yoyo loops: the fraction of the way from start to end, before easing.
  double Progress(int loop_index, double position) const;

 private:
  void Begin();
  // Runs a callback; false when the node was stopped by it (the caller then gives up).
  bool Fire(const Callback& callback) const;
};

}  // namespace tween
}  // namespace lb
