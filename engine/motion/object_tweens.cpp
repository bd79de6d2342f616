/*
 * Builds tweens that read and write a game object's transform, or call a function, for as long as
 * the object lives. Each maker captures an ObjectRef in its callbacks, hands them to the current
 * TweenManager and binds the resulting handle to the object. The callbacks run later, from the
 * manager, so they look the object up each time and do nothing harmful once it is gone: reads give
 * a fallback and writes are dropped.
 */
#include "engine/motion/object_tweens.h"

#include "engine/object/game_object.h"

namespace lb {
namespace {

// The pointer is dereferenced untested, so a current TweenManager must exist before any function
// here that makes or kills tweens is called.
TweenManager& Manager() {
  return *TweenManager::Current();
}

template <class Fn>
Vec3 Read(const ObjectRef& ref, Fn fn, Vec3 fallback) {
  const GameObject* o = ref.get();
  return o != nullptr ? fn(o->transform()) : fallback;
}

// Wraps a setter in a generic function that takes whatever value type the tween produces. The ref
// is held by value because the returned function outlives this call.
template <class Fn>
auto Apply(ObjectRef ref, Fn fn) {
  return [ref, fn](auto value) {
    if (GameObject* o = ref.get()) fn(*o, value);
  };
}

}  // namespace

// The packed id is the owner key that KillTweens searches by, so both must use the same form. The
// alive test captures a Ref and not the reference parameter, which could dangle after the object
// is destroyed.
void BindToObject(const TweenHandle& handle, GameObject& object) {
  ObjectRef ref = object.ref();
  handle.SetOwner(object.id().Packed()).SetAlive([ref] { return ref.IsAlive(); });
}

SequenceHandle CreateSequence(GameObject& object) {
  SequenceHandle s = Manager().CreateSequence();
  BindToObject(s, object);
  return s;
}

TweenHandle TweenPosition(GameObject& object, const Vec3& end, float duration) {
  ObjectRef ref = object.ref();
  TweenHandle h = Manager().To<Vec3>(
      [ref] {
        return Read(
            ref, [](const Transform& t) { return t.position(); }, Vec3(0.0f));
      },
      Apply(ref, [](GameObject& o, Vec3 v) { o.transform().SetPosition(v); }), end, duration);
  BindToObject(h, object);
  return h;
}

TweenHandle TweenLocalPosition(GameObject& object, const Vec3& end, float duration) {
  ObjectRef ref = object.ref();
  TweenHandle h = Manager().To<Vec3>(
      [ref] {
        return Read(
            ref, [](const Transform& t) { return t.localPosition(); }, Vec3(0.0f));
      },
      Apply(ref, [](GameObject& o, Vec3 v) { o.transform().SetLocalPosition(v); }), end, duration);
  BindToObject(h, object);
  return h;
}

// Uses ToEuler and not To<Vec3> so that each axis turns the short way: from 350 to 10 degrees is a
// turn of 20 forwards, not 340 back.
TweenHandle TweenEulerAngles(GameObject& object, const Vec3& end_degrees, float duration) {
  ObjectRef ref = object.ref();
  TweenHandle h = Manager().ToEuler(
      [ref] {
        return Read(
            ref, [](const Transform& t) { return t.eulerAngles(); }, Vec3(0.0f));
      },
      Apply(ref, [](GameObject& o, Vec3 v) { o.transform().SetEulerAngles(v); }), end_degrees,
      duration);
  BindToObject(h, object);
  return h;
}

TweenHandle TweenLocalEulerAngles(GameObject& object, const Vec3& end_degrees, float duration) {
  ObjectRef ref = object.ref();
  TweenHandle h = Manager().ToEuler(
      [ref] {
        return Read(
            ref, [](const Transform& t) { return t.localEulerAngles(); }, Vec3(0.0f));
      },
      Apply(ref, [](GameObject& o, Vec3 v) { o.transform().SetLocalEulerAngles(v); }), end_degrees,
      duration);
  BindToObject(h, object);
  return h;
}

// The fallback is one, the neutral scale, where the other makers use zero.
TweenHandle TweenLocalScale(GameObject& object, const Vec3& end, float duration) {
  ObjectRef ref = object.ref();
  TweenHandle h = Manager().To<Vec3>(
      [ref] {
        return Read(
            ref, [](const Transform& t) { return t.localScale(); }, Vec3(1.0f));
      },
      Apply(ref, [](GameObject& o, Vec3 v) { o.transform().SetLocalScale(v); }), end, duration);
  BindToObject(h, object);
  return h;
}

// No getter is passed, so the object's own position is not read: it is placed on the path, in
// world space, even if it stands elsewhere when the tween starts.
TweenHandle TweenPath(GameObject& object, std::vector<Vec3> waypoints, float duration,
                      int resolution) {
  ObjectRef ref = object.ref();
  TweenHandle h =
      Manager().ToPath(Apply(ref, [](GameObject& o, Vec3 v) { o.transform().SetPosition(v); }),
                       std::move(waypoints), duration, resolution);
  BindToObject(h, object);
  return h;
}

// The start value is given by the caller and not read from the object. The ref is tested on each
// step, so apply may use state that belongs to the object without running after its destruction.
TweenHandle TweenFloat(GameObject& object, float from, float to, float duration,
                       std::function<void(float)> apply) {
  ObjectRef ref = object.ref();
  TweenHandle h = Manager().FromTo<float>(
      [ref, apply = std::move(apply)](float v) {
        if (ref) apply(v);
      },
      from, to, duration);
  BindToObject(h, object);
  return h;
}

TweenHandle TweenInt(GameObject& object, int from, int to, float duration,
                     std::function<void(int)> apply) {
  ObjectRef ref = object.ref();
  TweenHandle h = Manager().FromTo<int>(
      [ref, apply = std::move(apply)](int v) {
        if (ref) apply(v);
      },
      from, to, duration);
  BindToObject(h, object);
  return h;
}

// Also reaches sequences and outside tweens that were given to BindToObject, since they carry the
// same owner key.
int KillTweens(GameObject& object, bool complete) {
  return Manager().KillAllWithOwner(object.id().Packed(), complete);
}

}  // namespace lb
