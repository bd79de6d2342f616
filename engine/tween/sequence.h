// A sequence: tweens and callbacks laid out on one timeline and driven by it (internal to the
// tween library; SequenceHandle builds one).
//
// Each item sits at a start time; a tween item covers its own delay and loops (it may not loop
// forever), a callback item fires when the timeline passes its time going forwards. The sequence's
// one loop lasts until its last item ends. On every move the items are visited in the order they
// were added (so a callback added after a tween fires after that tween completes in the same
// frame); when the timeline moves backwards (a yoyo leg, or the rewind of a restart loop) tween
// items are visited in reverse so earlier tweens write last. Callbacks fire only forwards.
// Incremental loops are not meaningful for a sequence and run as restart loops. The sequence's
// clock is linear: easing belongs to its tweens. Once it has started, its layout is fixed.
#pragma once

#include <vector>

#include "engine/tween/tween_node.h"

namespace lb::tween {

class Sequence final : public Node {
 public:
  struct Item {
    double at = 0.0;
    Node* child = nullptr;  // owned by the manager; killed with the sequence
    Callback callback;
  };

  bool IsSequence() const override { return true; }
  bool CheckAlive() const override;
  bool HasOwner(uint64_t id) const override;

  bool Locked() const { return started || time > 0.0; }
  void AddTween(double at, Node* child);
  void AddCallback(double at, Callback callback);
  void Prepend(double seconds);
  void Extend(double seconds) { duration += seconds; }
  // Start time of the last item added (where Join places the next one).
  double LastStart() const { return last_start_; }
  const std::vector<Item>& Items() const { return items_; }

 protected:
  void Render(int loop_index, double position) override;

 private:
  bool Drive(Item& item, double local);

  std::vector<Item> items_;
  double last_start_ = 0.0;
  bool has_rendered_ = false;
  int last_loop_ = 0;
  double last_local_ = 0.0;
};

}  // namespace lb::tween
