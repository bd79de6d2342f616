/*
 * Turns a position on the sequence's timeline into child positions and callback calls. Render
 * works out the local time, remembers it for the next move, then visits the items; Drive moves one
 * child and reports whether to go on. Callbacks fire when their time lies between the previous
 * local time and the new one.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace lb::tween {

bool Sequence::CheckAlive() const {
  if (!Node::CheckAlive()) return false;
  for (const Item& item : items_) {
    if (item.child && !item.child->CheckAlive()) return false;
  }
  return true;
}

bool Sequence::HasOwner(uint64_t id) const {
  if (Node::HasOwner(id)) return true;
  for (const Item& item : items_) {
    if (item.child && item.child->HasOwner(id)) return true;
  }
  return false;
}

void Sequence::AddTween(double at, Node* child) {
  items_.push_back({at, child, {}});
  last_start_ = at;
  // Counts the child's total length as it is now, so its delay and loops must stay fixed
  // afterwards; TweenHandle refuses such changes.
  duration = std::max(duration, at + child->TotalDuration());
}

void Sequence::AddCallback(double at, Callback callback) {
  items_.push_back({at, nullptr, std::move(callback)});
  last_start_ = at;
  duration = std::max(duration, at);
}

void Sequence::Prepend(double seconds) {
  for (Item& item : items_) item.at += seconds;
  last_start_ += seconds;
  duration += seconds;
}

bool Sequence::Drive(Item& item, double local) {
  if (!item.child->CheckAlive()) {
    lost_target = true;
    return false;
  }
  item.child->GotoTime(local - item.at);
  return !Stopped();
}

void Sequence::Render(int loop_index, double position) {
  const bool forward_loop = !(loop_type == LoopType::kYoyo && (loop_index % 2) == 1);
  // On an odd yoyo loop the timeline is mirrored: duration 4 and position 1 give local 3.
  const double local = forward_loop ? position : duration - position;
  const bool new_loop = !has_rendered_ || loop_index != last_loop_;
  const bool backwards = has_rendered_ && local < last_local_;
  // Minus infinity lets a callback at time 0 fire when a loop begins.
  const double fired_up_to = new_loop ? -std::numeric_limits<double>::infinity() : last_local_;
  // State first: a callback below may move this sequence again (completing it, say).
  has_rendered_ = true;
  last_loop_ = loop_index;
  last_local_ = local;

  auto due = [&](const Item& item) {
    return forward_loop && item.at > fired_up_to + kTimeEpsilon && item.at <= local + kTimeEpsilon;
  };

  if (!backwards) {
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (item.child) {
        if (!Drive(item, local)) return;
      } else if (due(item)) {
        if (item.callback) item.callback();
        if (Stopped()) return;
      }
    }
    return;
  }
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i].child && !Drive(items_[i], local)) return;
  }
  // Callbacks wait for the rewind to finish: after a restart, those between 0 and the new local
  // time fire here; on a yoyo leg due is false.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i].child && due(items_[i])) {
      if (items_[i].callback) items_[i].callback();
      if (Stopped()) return;
    }
  }
}

}  // namespace lb::tween
