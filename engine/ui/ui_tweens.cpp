/*
 * Builds the interface tweens from a getter, a setter and an end value through one helper, Make.
 * It wraps the two functions so that they reach the component through a Ref, then ties the tween's
 * life to both the object and the component. The public functions differ only in the value they
 * read and write.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/motion/object_tweens.h"
#include "engine/object/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace lb::ui {
namespace {

// A tween of a value of component C, read and written through the component while it lives.
template <class T, class C, class Get, class Set>
TweenHandle Make(C& component, T end, float duration, Get get, Set set) {
  // The lambdas copy this Ref, since the tween outlasts the call and may outlast the component.
  Ref<C> ref(&component);
  // Current() is used unchecked: a tween manager must exist before a tween is made.
  TweenHandle h = TweenManager::Current()->To<T>(
      [ref, get] {
        C* c = ref.get();
        // With the component gone there is nothing to read, so a default value is returned.
        return c != nullptr ? get(*c) : T{};
      },
      [ref, set](T v) {
        if (C* c = ref.get()) set(*c, v);
      },
      end, duration);
  // Covers the object's end; the alive check below covers a component removed from an object that
  // stays.
  BindToObject(h, component.gameObject());
  // The component may go before its object.
  h.SetAlive([ref] { return ref.IsAlive(); });
  return h;
}

}  // namespace

TweenHandle TweenAnchoredPosition(RectTransform& rect, Vec2 end, float duration) {
  return Make<Vec2>(
      rect, end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); });
}

// Writes x alone, so it can run beside a tween of y, which a Vec2 tween would overwrite.
TweenHandle TweenAnchoredPositionX(RectTransform& rect, float end, float duration) {
  return Make<float>(
      rect, end, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float v) { r.SetAnchoredPositionX(v); });
}

TweenHandle TweenAnchoredPositionY(RectTransform& rect, float end, float duration) {
  return Make<float>(
      rect, end, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float v) { r.SetAnchoredPositionY(v); });
}

TweenHandle TweenSizeDelta(RectTransform& rect, Vec2 end, float duration) {
  return Make<Vec2>(
      rect, end, duration, [](RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); });
}

TweenHandle TweenColour(Graphic& graphic, const Vec4& end, float duration) {
  return Make<Vec4>(
      graphic, end, duration, [](Graphic& g) { return g.colour(); },
      [](Graphic& g, Vec4 v) { g.SetColour(v); });
}

TweenHandle TweenAlpha(Graphic& graphic, float end, float duration) {
  return Make<float>(
      graphic, end, duration, [](Graphic& g) { return g.alpha(); },
      [](Graphic& g, float v) { g.SetAlpha(v); });
}

TweenHandle TweenAlpha(CanvasGroup& group, float end, float duration) {
  return Make<float>(
      group, end, duration, [](CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, float v) { g.SetAlpha(v); });
}

TweenHandle TweenValue(Slider& slider, float end, float duration) {
  return Make<float>(
      slider, end, duration, [](Slider& s) { return s.value(); },
      [](Slider& s, float v) { s.SetValue(v); });
}

}  // namespace lb::ui
