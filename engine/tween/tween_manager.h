// TweenManager: owns every tween and sequence and advances them once per frame.
//
// Rules:
// - Update(dt) advances every live top-level tween by dt seconds of scaled game time, in the
//   order they were created (so a tween created later writes later in the frame). Tweens created
//   during an Update (from callbacks) are first advanced by the next Update; kills during an
//   Update take effect at once (handles read inactive, OnKill runs) and memory is reclaimed after
//   the pass. Nothing reads a wall clock: the same steps give the same values.
// - A tween is created with a duration and the default easing (Ease::kDefault, OutQuad), no
//   delay and one loop; settings go through the returned TweenHandle. A negative duration counts
//   as 0: such a tween completes at its first update.
// - To tweens read their start value when they start (after the delay); FromTo tweens start
//   from the given value. Supported values: float, int (rounded), Vec2, Vec3, Vec4 (colours),
//   Quat (shorter arc). ToEuler turns Euler degrees the shortest way per axis. ToPath follows a
//   centripetal Catmull-Rom spline through the waypoints from the first to the last (the current
//   position is not part of the path: a caller that wants it includes it as the first waypoint).
// - A tween with an alive check dies silently (no completion, OnKill runs) at the first update
//   that finds its target gone; a sequence dies when any of its tweens' targets is gone.
//   KillAllWithOwner kills every tween of one owner, and every sequence holding one.
// - Current() is the process-wide manager that game code uses; the engine sets it. Destroying a
//   manager drops its tweens without running callbacks (their targets are usually being torn
//   down too) and clears Current() if it was this one.
// Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scoped_current.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/value_tween.h"

namespace lb {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Vec4> || std::same_as<T, Quat>;

class TweenManager : public ScopedCurrent<TweenManager, CurrentRule::kSetByCaller> {
 public:
  template <class T>
  using Getter = std::type_identity_t<std::function<T()>>;
  template <class T>
  using Setter = std::type_identity_t<std::function<void(T)>>;

  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager* Current() { return CurrentOrNull(); }

  // From the getter's value at the start to `end`.
  template <TweenValue T>
  TweenHandle To(Getter<T> getter, Setter<T> setter, T end, float duration) {
    return Add(std::make_unique<tween::ValueTween<T>>(std::move(getter), std::move(setter), end),
               duration);
  }
  // From `from` to `end`.
  template <TweenValue T>
  TweenHandle FromTo(Setter<T> setter, T from, T end, float duration) {
    return Add(std::make_unique<tween::ValueTween<T>>(std::move(setter), from, end), duration);
  }
  // Euler degrees, each axis the shortest way from the getter's angles at the start.
  TweenHandle ToEuler(Getter<Vec3> getter, Setter<Vec3> setter, Vec3 end_degrees, float duration);
  TweenHandle FromToEuler(Setter<Vec3> setter, Vec3 from_degrees, Vec3 end_degrees, float duration);
  // Along the waypoints; `resolution` samples per segment measure the length for an even speed.
  // No waypoints: logs an error and returns an inactive handle.
  TweenHandle ToPath(Setter<Vec3> setter, std::vector<Vec3> waypoints, float duration,
                     int resolution = 10);
  // An empty sequence, to be filled through the handle.
  SequenceHandle CreateSequence();

  void Update(float dt);

  // Kill every top-level tween and sequence (of one owner); returns how many were killed.
  int KillAll(bool complete = false);
  int KillAllWithOwner(uint64_t owner, bool complete = false);

  // Live top-level tweens and sequences (tweens inside sequences are not counted).
  size_t ActiveCount() const;

 private:
  friend class TweenHandle;
  friend class SequenceHandle;

  struct Slot {
    std::unique_ptr<tween::Node> node;
    uint32_t generation = 1;
  };

  static TweenManager* FromSerial(uint32_t serial);
  TweenHandle Add(std::unique_ptr<tween::Node> node, float duration);
  tween::Node* Resolve(uint32_t index, uint32_t generation) const;
  void Kill(tween::Node* node, bool complete);
  void MarkDead(tween::Node* node);
  template <class Pick>
  int KillWhere(bool complete, Pick pick);
  void Collect();

  uint32_t serial_ = 0;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> order_;    // top-level slots in creation order
  std::vector<uint32_t> pending_;  // created while a pass was running
  std::vector<uint32_t> dead_;     // killed, freed by Collect
  int depth_ = 0;                  // > 0 while manager code that runs callbacks is on the stack
};

}  // namespace lb
