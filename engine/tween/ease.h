// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps onto its value.
//
// The curves come from the tweeny library (Penner's equations); EaseValue only adds what a tween
// needs on top: progress is clamped to [0, 1] and the two ends are exact for every curve, so a
// finished tween always lands on its end value. Back and elastic curves overshoot in between, by
// design. Ease::kDefault is the library-wide default, OutQuad.
#pragma once

namespace lb {

enum class Ease {
  kDefault,  // OutQuad
  kLinear,
  kInSine,
  kOutSine,
  kInOutSine,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInQuart,
  kOutQuart,
  kInOutQuart,
  kInQuint,
  kOutQuint,
  kInOutQuint,
  kInExpo,
  kOutExpo,
  kInOutExpo,
  kInCirc,
  kOutCirc,
  kInOutCirc,
  kInBack,
  kOutBack,
  kInOutBack,
  kInBounce,
  kOutBounce,
  kInOutBounce,
  kInElastic,
  kOutElastic,
  kInOutElastic,
};

// The eased fraction for progress `t`: 0 for t <= 0, 1 for t >= 1.
float EaseValue(Ease ease, float t);

}  // namespace lb
