/*
 * Keeps tween nodes in reusable slots, hands out handles that name a slot and its generation, and
 * steps, kills and frees the nodes behind them. A new node enters order_ directly, or waits in
 * pending_ while depth_ is above zero; Update walks order_ to move top-level nodes. Killing marks
 * a node dead and queues its slot in dead_, and Collect frees the memory once the outermost call
 * has brought depth_ back to zero.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/sequence.h"

namespace lb {
namespace {

// Live managers by serial (serial - 1 is the index); a destroyed manager leaves nullptr, so old
// handles find nothing. Serials are never reused.
std::vector<TweenManager*>& Registry() {
  // Built no later than the first manager's constructor, so it outlives managers with static
  // storage.
  static std::vector<TweenManager*> registry;
  return registry;
}

}  // namespace

TweenManager::TweenManager() {
  Registry().push_back(this);
  // Taken after the push, so the first manager gets 1 and 0 stays free to mean no manager.
  serial_ = static_cast<uint32_t>(Registry().size());
}

TweenManager::~TweenManager() {
  // Runs before the members are destroyed, so FromSerial already returns nullptr while slots_
  // frees its nodes and their captures.
  Registry()[serial_ - 1] = nullptr;
}

TweenManager* TweenManager::FromSerial(uint32_t serial) {
  const auto& registry = Registry();
  if (serial == 0 || serial > registry.size()) return nullptr;
  return registry[serial - 1];
}

TweenHandle TweenManager::ToEuler(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 end_degrees,
                                  float duration) {
  return Add(std::make_unique<tween::EulerTween>(std::move(getter), std::move(setter), end_degrees),
             duration);
}

TweenHandle TweenManager::FromToEuler(Setter<Vec3> setter, Vec3 from_degrees, Vec3 end_degrees,
                                      float duration) {
  return Add(std::make_unique<tween::EulerTween>(std::move(setter), from_degrees, end_degrees),
             duration);
}

TweenHandle TweenManager::ToPath(Setter<Vec3> setter, std::vector<Vec3> waypoints, float duration,
                                 int resolution) {
  if (waypoints.empty()) {
    log::Error("[Tween] A path tween needs at least one waypoint");
    return {};
  }
  CatmullRomPath path(std::move(waypoints), resolution);
  return Add(std::make_unique<tween::PathTween>(std::move(setter), std::move(path)), duration);
}

SequenceHandle TweenManager::CreateSequence() {
  return SequenceHandle(Add(std::make_unique<tween::Sequence>(), 0.0f));
}

TweenHandle TweenManager::Add(std::unique_ptr<tween::Node> node, float duration) {
  // Negated so that NaN, for which >= is false, is caught too.
  if (!(duration >= 0.0f)) {
    log::Warning("[Tween] Negative or invalid duration " + std::to_string(duration) +
                 " counts as 0");
    duration = 0.0f;
  }
  node->duration = duration;
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  node->slot = slot;
  slots_[slot].node = std::move(node);
  (depth_ > 0 ? pending_ : order_).push_back(slot);
  return TweenHandle(serial_, slot + 1, slots_[slot].generation);
}

tween::Node* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
  if (index == 0 || index > slots_.size()) return nullptr;
  const Slot& s = slots_[index - 1];
  // A killed node is hidden at once though its memory remains; the generation rejects handles to
  // an earlier tenant of a reused slot.
  if (s.generation != generation || !s.node || s.node->dead) return nullptr;
  return s.node.get();
}

void TweenManager::Update(float dt) {
  if (!(dt >= 0.0f)) {
    log::Warning("[Tween] Update with a negative or invalid step ignored");
    return;
  }
  ++depth_;
  // order_ is not changed during the pass: creations go to pending_, kills only mark nodes.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    // Looked up afresh each step because a callback that creates a tween may reallocate slots_;
    // the node itself is held by pointer and stays put.
    tween::Node* node = slots_[order_[i]].node.get();
    if (!node || node->dead || node->parent || node->paused) continue;
    if (!node->CheckAlive()) {
      Kill(node, false);
      continue;
    }
    node->GotoTime(node->time + dt);
    // A callback in GotoTime may have killed the node already. Otherwise a finished one is killed
    // here without completing again, so OnKill follows OnComplete.
    if (!node->dead && (node->completed || node->lost_target)) Kill(node, false);
  }
  --depth_;
  if (depth_ == 0) Collect();
}

void TweenManager::Kill(tween::Node* node, bool complete) {
  if (node->dead || node->killing) return;
  ++depth_;
  // Set before Finish, so a callback that kills this same node returns at the check above instead
  // of completing it twice.
  node->killing = true;
  if (complete && !node->completed && !node->lost_target && node->CheckAlive()) node->Finish();
  if (!node->dead) MarkDead(node);
  --depth_;
  if (depth_ == 0) Collect();
}

void TweenManager::MarkDead(tween::Node* node) {
  node->dead = true;
  // Keeps old handles stale after reuse: if a node is killed at generation 1, the slot's next node
  // gets 2.
  ++slots_[node->slot].generation;
  dead_.push_back(node->slot);
  if (node->IsSequence()) {
    for (const auto& item : static_cast<tween::Sequence*>(node)->Items()) {
      // Children have slots of their own, so each is queued for freeing separately; their OnKill
      // runs before the sequence's.
      if (item.child && !item.child->dead) MarkDead(item.child);
    }
  }
  if (node->on_kill) node->on_kill();
}

template <class Pick>
int TweenManager::KillWhere(bool complete, Pick pick) {
  ++depth_;
  // Nodes are not freed while depth_ > 0, so the pointers stay valid even if callbacks kill
  // or create other tweens.
  std::vector<tween::Node*> victims;
  for (const auto* list : {&order_, &pending_}) {
    for (uint32_t slot : *list) {
      tween::Node* node = slots_[slot].node.get();
      if (node && !node->dead && !node->parent && pick(*node)) victims.push_back(node);
    }
  }
  int killed = 0;
  for (tween::Node* node : victims) {
    // A callback of an earlier victim may have killed this one; it is then not counted.
    if (node->dead) continue;
    Kill(node, complete);
    ++killed;
  }
  --depth_;
  if (depth_ == 0) Collect();
  return killed;
}

int TweenManager::KillAll(bool complete) {
  return KillWhere(complete, [](const tween::Node&) { return true; });
}

int TweenManager::KillAllWithOwner(uint64_t owner, bool complete) {
  return KillWhere(complete, [owner](const tween::Node& n) { return n.HasOwner(owner); });
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (const auto* list : {&order_, &pending_}) {
    for (uint32_t slot : *list) {
      const tween::Node* node = slots_[slot].node.get();
      if (node && !node->dead && !node->parent) ++n;
    }
  }
  return n;
}

void TweenManager::Collect() {
  // Destroying nodes destroys their callbacks, whose captures may run code that creates or kills
  // tweens; keep depth_ up so such changes queue, and repeat until nothing is left to do.
  ++depth_;
  while (!dead_.empty() || !pending_.empty()) {
    auto gone = [this](uint32_t slot) {
      const tween::Node* node = slots_[slot].node.get();
      return !node || node->dead || node->parent;
    };
    order_.erase(std::remove_if(order_.begin(), order_.end(), gone), order_.end());
    for (uint32_t slot : pending_) {
      if (!gone(slot)) order_.push_back(slot);
    }
    pending_.clear();
    std::vector<std::unique_ptr<tween::Node>> graveyard;
    for (uint32_t slot : dead_) {
      graveyard.push_back(std::move(slots_[slot].node));
      free_.push_back(slot);
    }
    dead_.clear();
    // Destroyed only after dead_ and pending_ are cleared and no loop is reading them, since
    // captures dying here may add to both and cause another round.
    graveyard.clear();
  }
  --depth_;
}

}  // namespace lb
