/*
 * Chooses sleep settings for each pin and for the ball on every fixed step, by passing its physics
 * body and its normal settings to lane::UpdatePitSleep. Nothing is remembered between steps, so a
 * body that leaves the pit is simply judged afresh.
 */
#include "content/lane_scene/pit_sleep.h"

#include "content/lane/lane_layout.h"
#include "content/lane/lane_physics.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_system.h"
#include "game/lane/ball_controller.h"
#include "game/lane/pins.h"
#include "game/lane/scene_object_controller.h"

namespace lb::content {

void PitSleep::FixedUpdate() {
  PhysicsSystem* physics = PhysicsSystem::Current();
  if (physics == nullptr) return;
  auto update = [physics](const GameObject& object, const lane::LaneBodySettings& own) {
    const Collider* collider = object.GetComponent<Collider>();
    // Objects without a collider, or whose body doesn't exist at the moment, are skipped.
    if (collider == nullptr || collider->body().IsNull()) return;
    lane::UpdatePitSleep(physics->world(), collider->body(), own);
  };
  if (const SceneObjectController* scene = SceneObjectController::Inst()) {
    for (const Ref<Pins>& pin : scene->pins) {
      // The list holds references that can go empty, so each pin is tested before use.
      if (const Pins* p = pin.get()) update(p->gameObject(), lane::PinBodySettings());
    }
  }
  if (const BallController* ball = BallController::Inst())
    update(ball->gameObject(), lane::BallBodySettings());
}

}  // namespace lb::content
