// BallLineController: the aim line, a child of the ball: a ray drawn ahead of the ball that bounces
// off the lane's side boards and stops at the first pin, with at most `reflections` segments and
// `maxLength` units in all.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace lb {

class LineRenderer;

class BallLineController : public Component {
 public:
  int reflections = 3;
  float maxLength = 260.0f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Ref<LineRenderer> _lineRenderer;
};

}  // namespace lb
