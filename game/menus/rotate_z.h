// RotateZ: a spinning decoration. On its first frame it remembers the object's rotation angles;
// every frame it lowers the z angle by frame time x `speed` (degrees a second) and applies the
// angles, x and y unchanged.
#pragma once

#include "engine/core/math.h"
#include "engine/object/component.h"

namespace lb {

class RotateZ : public Component {
 public:
  float speed = 100.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  Vec3 _angle{0.0f};
};

}  // namespace lb
