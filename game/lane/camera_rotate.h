// CameraRotate: turns the camera and the ball together about the vertical axis while the player
// holds the ball-rotate handle (15 px per degree, yaw kept within -6..6), and gives the point
// behind the ball where the camera belongs.
#pragma once

#include "engine/core/math.h"
#include "engine/object/ref.h"
#include "game/lane/singleton_component.h"

namespace lb {

class BallRotateSpriteController;

class CameraRotate : public SingletonComponent<CameraRotate> {
 public:
  static constexpr float DistanceFromTarget = 20.0f;

  Ref<BallRotateSpriteController> ballRotateSpriteController;
  ObjectRef Target;

  // (Target.x - 20 f.x, 17.4, Target.z - 20 f.z), f the camera's forward.
  Vec3 GetPosition() const;

 protected:
  void Update() override;

 private:
  float _rotationY = 0.0f;
  Vec2 _rotationXMinMax{-6.0f, 6.0f};
  Vec2 _previousMousePos{0.0f};
};

}  // namespace lb
