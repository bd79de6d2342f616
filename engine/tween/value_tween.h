// Tweens of a value read and written through a getter and a setter (internal to the tween
// library; TweenManager::To and friends create them).
//
// The start value is read from the getter when the tween starts (after its delay), unless it was
// given up front. Floats and vectors interpolate linearly between start and end by the eased
// fraction; ints interpolate as reals and round to the nearest; quaternions take the shorter
// arc. Incremental loops shift start and end by (end - start) each loop. An Euler tween turns
// each axis the shortest way from its start angles (350 to 10 goes +20 through 360, writing 370
// at the end: angles are written continuously and the reader wraps them).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/tween_node.h"

namespace lb::tween {

template <class T>
struct ValueMath {
  static T Lerp(const T& a, const T& b, float e) { return a + (b - a) * e; }
  static T Shift(const T& v, const T& start, const T& end, int loops) {
    return v + (end - start) * static_cast<float>(loops);
  }
};

template <>
struct ValueMath<int> {
  static int Lerp(int a, int b, float e) {
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * e));
  }
  static int Shift(int v, int start, int end, int loops) {
    const double shifted = v + (static_cast<double>(end) - start) * loops;
    return static_cast<int>(std::clamp(shifted, -2147483648.0, 2147483647.0));
  }
};

template <>
struct ValueMath<Quat> {
  static Quat Lerp(const Quat& a, const Quat& b, float e) {
    const Quat to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, to, e));
  }
  // The loop's rotation (start to end) applied `loops` more times.
  static Quat Shift(const Quat& v, const Quat& start, const Quat& end, int loops) {
    Quat step = end * glm::inverse(start);
    if (step.w < 0.0f) step = -step;
    const float angle = glm::angle(step);
    if (angle < 1e-6f) return v;
    return glm::normalize(glm::angleAxis(angle * static_cast<float>(loops), glm::axis(step)) * v);
  }
};

template <class T>
class ValueTween : public Node {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Getter getter, Setter setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  ValueTween(Setter setter, T from, T end) : setter_(std::move(setter)), start_(from), end_(end) {
    has_from_ = true;
  }

 protected:
  void Startup() override {
    if (!has_from_ && getter_) start_ = getter_();
  }
  void Render(int loop_index, double position) override {
    const float e = EaseValue(ease, static_cast<float>(Progress(loop_index, position)));
    T v = ValueMath<T>::Lerp(start_, end_, e);
    if (loop_type == LoopType::kIncremental && loop_index > 0) {
      v = ValueMath<T>::Shift(v, start_, end_, loop_index);
    }
    if (setter_) setter_(v);
  }

  Getter getter_;
  Setter setter_;
  T start_{};
  T end_{};
  bool has_from_ = false;
};

class EulerTween final : public ValueTween<Vec3> {
 public:
  using ValueTween<Vec3>::ValueTween;

 protected:
  void Startup() override {
    ValueTween<Vec3>::Startup();
    end_ = start_ + Vec3(DeltaAngle(start_.x, end_.x), DeltaAngle(start_.y, end_.y),
                         DeltaAngle(start_.z, end_.z));
  }
};

class PathTween final : public Node {
 public:
  using Setter = std::function<void(Vec3)>;
  PathTween(Setter setter, CatmullRomPath path)
      : setter_(std::move(setter)), path_(std::move(path)) {}

 protected:
  void Render(int loop_index, double position) override {
    const float e = EaseValue(ease, static_cast<float>(Progress(loop_index, position)));
    Vec3 v = path_.PointAt(e);
    if (loop_type == LoopType::kIncremental && loop_index > 0 && !path_.Empty()) {
      v += (path_.Waypoints().back() - path_.Waypoints().front()) * static_cast<float>(loop_index);
    }
    if (setter_) setter_(v);
  }

 private:
  Setter setter_;
  CatmullRomPath path_;
};

}  // namespace lb::tween
