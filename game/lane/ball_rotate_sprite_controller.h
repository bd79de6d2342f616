// BallRotateSpriteController: the ball-rotate handle. It stands three units behind the ball at
// height 2; while the player holds it the camera rig turns the camera and the ball about the
// vertical axis, which sets the direction of the throw.
#pragma once

#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace lb {

class BallRotateSpriteController : public Component {
 public:
  static constexpr float DistanceFromBall = 3.0f;

  bool CanRotateBall() const { return _isClickedImage; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void OnDisable() override { _isClickedImage = false; }
  void Update() override;

 private:
  bool _isClickedImage = false;
  ObjectRef _ball;
};

}  // namespace lb
