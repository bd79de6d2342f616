// What the two aiming aids that stand behind the ball (the spin indicator and the ball-rotate
// handle) share: finding the ball now on the lane, and turning to face down its line.
#pragma once

#include "engine/object/ref.h"

namespace lb {

class Transform;

// The ball's transform, found by a scene search when `cache` is empty (each new ball is found once
// the previous one is gone); null without a ball.
const Transform* FindBallForAid(ObjectRef& cache);
// Unless the aid's Euler angles already equal the ball's, turn it to (the camera's pitch, the
// ball's yaw, 0).
void OrientAidToBall(Transform& aid, const Transform& ball);

}  // namespace lb
