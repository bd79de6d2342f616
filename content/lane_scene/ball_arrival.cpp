/*
 * Builds, once, the single-state animator that rolls a new ball sideways into its resting place
 * and raises an event on arrival.
 */
#include "content/lane_scene/ball_arrival.h"

#include "content/lane/lane_layout.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace lb::content {

std::shared_ptr<const AnimatorController> BallArrivalController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    const Vec3 rest = lane::kBallRestPosition;
    // Over 12 units a ball of radius 2.5 turns about 275 degrees.
    const Vec3 from{rest.x + 12.0f, rest.y, rest.z};
    // Rolling towards -x turns the ball about the lane's axis by its travel over its radius.
    const float roll = (from.x - rest.x) * 360.0f / (2.0f * kPi * lane::kBallRadius);
    auto clip = std::make_shared<AnimationClip>("BallArrival", kBallArrivalSeconds, false);
    // Both tracks share their key times and easing, so turn and travel stay in proportion and the
    // ball does not appear to slip. Change them together.
    clip->AddTrack("", AnimatedProperty::kLocalPosition)
        .Key(0.0f, from, Interpolation::Eased(Ease::kOutQuad))
        .Key(kBallArrivalSeconds, rest);
    clip->AddTrack("", AnimatedProperty::kLocalEulerAngles)
        .Key(0.0f, Vec3(0.0f), Interpolation::Eased(Ease::kOutQuad))
        .Key(kBallArrivalSeconds, Vec3(0.0f, 0.0f, roll));
    // Raised at the time of the last keys, when the ball is at rest.
    clip->AddEvent(kBallArrivalSeconds, kBallArrivalEvent);
    auto c = std::make_shared<AnimatorController>("Ball");
    c->AddState("Arrive", clip, "Arrival");
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return controller;
}

}  // namespace lb::content
