/*
 * Turns a progress value into an eased fraction by picking a tweeny curve. Input at or beyond the
 * ends is answered before the switch, so the curves see only values strictly between 0 and 1.
 */
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

namespace lb {
namespace {

// The curves are objects of different types, so a template takes them; the fixed range 0 to 1
// makes the result a fraction that callers can scale.
template <typename Curve>
float Run(const Curve& curve, float t) {
  return curve.template run<float>(t, 0.0f, 1.0f);
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  using E = tweeny::easing;
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kInSine:
      return Run(E::sinusoidalIn, t);
    case Ease::kOutSine:
      return Run(E::sinusoidalOut, t);
    case Ease::kInOutSine:
      return Run(E::sinusoidalInOut, t);
    case Ease::kInQuad:
      return Run(E::quadraticIn, t);
    // kDefault shares the case of kOutQuad, so the two give the same value: t = 0.5 gives 0.75.
    case Ease::kDefault:
    case Ease::kOutQuad:
      return Run(E::quadraticOut, t);
    case Ease::kInOutQuad:
      return Run(E::quadraticInOut, t);
    case Ease::kInCubic:
      return Run(E::cubicIn, t);
    case Ease::kOutCubic:
      return Run(E::cubicOut, t);
    case Ease::kInOutCubic:
      return Run(E::cubicInOut, t);
    case Ease::kInQuart:
      return Run(E::quarticIn, t);
    case Ease::kOutQuart:
      return Run(E::quarticOut, t);
    case Ease::kInOutQuart:
      return Run(E::quarticInOut, t);
    case Ease::kInQuint:
      return Run(E::quinticIn, t);
    case Ease::kOutQuint:
      return Run(E::quinticOut, t);
    case Ease::kInOutQuint:
      return Run(E::quinticInOut, t);
    case Ease::kInExpo:
      return Run(E::exponentialIn, t);
    case Ease::kOutExpo:
      return Run(E::exponentialOut, t);
    case Ease::kInOutExpo:
      return Run(E::exponentialInOut, t);
    case Ease::kInCirc:
      return Run(E::circularIn, t);
    case Ease::kOutCirc:
      return Run(E::circularOut, t);
    case Ease::kInOutCirc:
      return Run(E::circularInOut, t);
    case Ease::kInBack:
      return Run(E::backIn, t);
    case Ease::kOutBack:
      return Run(E::backOut, t);
    case Ease::kInOutBack:
      return Run(E::backInOut, t);
    case Ease::kInBounce:
      return Run(E::bounceIn, t);
    case Ease::kOutBounce:
      return Run(E::bounceOut, t);
    case Ease::kInOutBounce:
      return Run(E::bounceInOut, t);
    case Ease::kInElastic:
      return Run(E::elasticIn, t);
    case Ease::kOutElastic:
      return Run(E::elasticOut, t);
    case Ease::kInOutElastic:
      return Run(E::elasticInOut, t);
  }
  // Reached only by a value outside the enumerators, which then behaves as linear. The switch has
  // no default label, so compilers can warn about an enumerator left out.
  return t;
}

}  // namespace lb
