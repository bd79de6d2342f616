// Tweens of interface values, bound to their objects like engine/motion's: each is owned by the
// widget's object (KillTweens(object) kills it) and dies with the widget, without completing.
//
// Start values are read when the tween starts (after its delay). Colour tweens change all four
// components; alpha tweens only alpha. A Slider value tween goes through SetValue, so the value
// stays clamped and onValueChanged runs on each step that changes it.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace lb::ui {

class RectTransform;
class Graphic;
class CanvasGroup;
class Slider;

TweenHandle TweenAnchoredPosition(RectTransform& rect, Vec2 end, float duration);
TweenHandle TweenAnchoredPositionX(RectTransform& rect, float end, float duration);
TweenHandle TweenAnchoredPositionY(RectTransform& rect, float end, float duration);
TweenHandle TweenSizeDelta(RectTransform& rect, Vec2 end, float duration);
TweenHandle TweenColour(Graphic& graphic, const Vec4& end, float duration);
TweenHandle TweenAlpha(Graphic& graphic, float end, float duration);
TweenHandle TweenAlpha(CanvasGroup& group, float end, float duration);
TweenHandle TweenValue(Slider& slider, float end, float duration);

}  // namespace lb::ui
