/*
 * Turns a time on a node's own clock into a loop index and a position in that loop, has the
 * derived class write the value, and fires the callbacks passed on the way. Finish reuses GotoTime
 * for a finite node and ends an endless one itself. The loop and position of the last write are
 * remembered, so the next move knows which boundaries it crossed.
 */
#include "engine/tween/tween_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lb::tween {
namespace {

// Loop boundaries crossed in one move beyond this are not replayed one by one (a tiny looping
// tween after a long frame); the node still lands where it belongs.
constexpr int kMaxReplayedLoops = 1000;

}  // namespace

double Node::TotalDuration() const {
  if (Forever()) return std::numeric_limits<double>::infinity();
  return delay + duration * loops;
}

double Node::Elapsed(bool include_loops) const {
  if (!started) return 0.0;
  if (!include_loops) return pos;
  const double played = std::max(0.0, time - delay);
  // Time may overshoot the end: delay 0.5, two loops of 1 and time 2.7 give 2.2 played, reported
  // as 2.
  return Forever() ? played : std::min(played, duration * loops);
}

double Node::Progress(int loop_index, double position) const {
  const double f = duration > 0.0 ? std::clamp(position / duration, 0.0, 1.0) : 1.0;
  const bool backwards = loop_type == LoopType::kYoyo && (loop_index % 2) == 1;
  // In yoyo loop 1, a quarter of the way in gives 0.75.
  return backwards ? 1.0 - f : f;
}

bool Node::Fire(const Callback& callback) const {
  if (callback) callback();
  return !Stopped();
}

void Node::Begin() {
  started = true;
  Startup();
}

void Node::GotoTime(double t) {
  if (Stopped()) return;
  time = t;
  if (!started) {
    if (t < delay - kTimeEpsilon) return;
    Begin();
    if (!Fire(on_start)) return;
  }

  const double local = std::max(0.0, t - delay);
  bool finished = false;
  int k = 0;
  double p = 0.0;
  // Handled first because the division below needs a nonzero duration; even an endless loop
  // finishes at once here.
  if (duration <= kTimeEpsilon) {
    finished = true;
    k = Forever() ? 0 : loops - 1;
    p = duration;
  } else if (!Forever() && local >= duration * loops - kTimeEpsilon) {
    finished = true;
    k = loops - 1;
    p = duration;
  } else {
    // With duration 1 and local 2.25, k becomes 2 and p 0.25.
    const double whole = std::floor(local / duration);
    // Casting a double beyond int's range is undefined; stopping one short of the maximum leaves
    // room for the ++k below.
    k = whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() - 1
                                                 : static_cast<int>(whole);
    p = local - whole * duration;
    if (p >= duration - kTimeEpsilon) {
      ++k;
      p = 0.0;
    }
    p = std::max(p, 0.0);
  }

  if (finished && completed) return;
  if (!finished && rendered && k == loop && p == pos) return;
  if (!finished) completed = false;

  // Loop boundaries passed since the last write: each loop ends on its end value.
  if (k > loop) {
    // Going from loop 0 to k = 5000 replays only loops 4000 to 4999.
    const int first = std::max(loop, k - kMaxReplayedLoops);
    for (int j = first; j < k; ++j) {
      Render(j, duration);
      if (Stopped()) return;
      loop = j;
      pos = duration;
      if (!Fire(on_step_complete)) return;
    }
  }

  Render(k, p);
  if (Stopped()) return;
  loop = k;
  pos = p;
  rendered = true;
  if (!Fire(on_update)) return;
  if (finished) {
    // Set before the callbacks, so Finish called from one of them returns at once.
    completed = true;
    if (!Fire(on_step_complete)) return;
    Fire(on_complete);
  }
}

void Node::Finish() {
  if (Stopped() || completed) return;
  if (!Forever()) {
    // The larger of the two, so a clock already past the end is not turned back.
    GotoTime(std::max(time, TotalDuration()));
    return;
  }
  if (!started) {
    time = std::max(time, delay);
    Begin();
    if (!Fire(on_start)) return;
  }
  Render(loop, duration);
  if (Stopped()) return;
  pos = duration;
  rendered = true;
  if (!Fire(on_update)) return;
  completed = true;
  if (!Fire(on_step_complete)) return;
  Fire(on_complete);
}

}  // namespace lb::tween
