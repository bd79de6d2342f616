// Graphic: the base of every widget that draws (Image, RawImage, Text).
//
// Rules: a graphic draws its object's rect in its colour times its tint (the tint belongs to the
// Button that targets it: pressed and disabled looks) times the alpha of the CanvasGroups above.
// Disabled graphics and graphics on inactive objects neither draw nor take pointer presses. A
// graphic with raycastTarget takes presses inside its rect (after scale and rotation), which also
// keeps them from the 3D scene behind it.
#pragma once

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace lb::ui {

class Graphic : public Component {
 public:
  const Vec4& colour() const { return colour_; }
  void SetColour(const Vec4& colour) { colour_ = colour; }
  float alpha() const { return colour_.a; }
  void SetAlpha(float alpha) { colour_.a = alpha; }
  const Vec4& tint() const { return tint_; }
  void SetTint(const Vec4& tint) { tint_ = tint; }
  bool raycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool target) { raycast_target_ = target; }

  RectTransform& rectTransform() const { return RectOf(gameObject()); }
  // Colour times tint.
  Vec4 DrawColour() const { return colour_ * tint_; }

  virtual void Draw(const UiDrawContext& context) = 0;
  // Preferred size along an axis for layout groups and fitters (0 when the graphic has none).
  virtual float PreferredSize(Axis /*axis*/) { return 0.0f; }
  // Whether a point in local units (relative to the pivot) hits this graphic.
  virtual bool HitTest(Vec2 local) const;

 protected:
  void Awake() override { RectOf(gameObject()); }

 private:
  Vec4 colour_{1.0f};
  Vec4 tint_{1.0f};
  bool raycast_target_ = true;
};

}  // namespace lb::ui
