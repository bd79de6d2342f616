/*
 * Spins an object from its own running copy of the angles, so rotation set elsewhere is
 * overwritten every frame.
 */
#include "game/menus/rotate_z.h"

#include "engine/object/game_object.h"
#include "engine/time/clock.h"

namespace lb {

void RotateZ::Start() {
  _angle = transform().localEulerAngles();
}

void RotateZ::Update() {
  _angle.z -= Clock::Current().deltaTime() * speed;
  transform().SetLocalEulerAngles(_angle);
}

}  // namespace lb
