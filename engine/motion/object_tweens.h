// Tweens bound to game objects: the shorthands game code uses to move, turn and scale objects.
//
// Every tween made here is owned by its object (KillTweens(object) kills them all) and dies with
// it: once the object is destroyed the tween stops without completing (its OnKill still runs).
// Rotations tween Euler angles the shortest way per axis. Values are read when the tween starts
// (after its delay), so a tween queued behind another starts from where that one ended.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_manager.h"

namespace lb {

class GameObject;

TweenHandle TweenPosition(GameObject& object, const Vec3& end, float duration);
TweenHandle TweenLocalPosition(GameObject& object, const Vec3& end, float duration);
TweenHandle TweenEulerAngles(GameObject& object, const Vec3& end_degrees, float duration);
TweenHandle TweenLocalEulerAngles(GameObject& object, const Vec3& end_degrees, float duration);
TweenHandle TweenLocalScale(GameObject& object, const Vec3& end, float duration);
// Along a Catmull-Rom spline through `waypoints` (the first one is where the path starts).
TweenHandle TweenPath(GameObject& object, std::vector<Vec3> waypoints, float duration,
                      int resolution = 10);
// A float from `from` to `to`, handed to `apply` on every step, owned by `object`.
TweenHandle TweenFloat(GameObject& object, float from, float to, float duration,
                       std::function<void(float)> apply);
TweenHandle TweenInt(GameObject& object, int from, int to, float duration,
                     std::function<void(int)> apply);
// Any tween or sequence made elsewhere, bound to `object` (owned by it and dying with it).
void BindToObject(const TweenHandle& handle, GameObject& object);
// An empty sequence bound to `object`.
SequenceHandle CreateSequence(GameObject& object);

int KillTweens(GameObject& object, bool complete = false);

}  // namespace lb
