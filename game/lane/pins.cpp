/*
 * Turns a pin's physical state into a fallen flag and a mark on the diagram. Start records the
 * pin's spot and resets it; from then on Update tests the body every frame and latches
 * PinHasFallen, which only Pins_Reset clears here. Collisions with the ball do not decide the
 * fall: they play the sound and refresh the mark of a pin already down.
 */
#include "game/lane/pins.h"

#include "engine/object/game_object.h"
#include "engine/physics/physics_components.h"
#include "game/audio/sound_manager.h"
#include "game/lane/game_play_controller.h"
#include "game/lane/pin_indicate_controller.h"

namespace lb {
namespace {

PinIndicateController* DiagramInUse() {
  return GamePlayController::GetCurrentPin();
}

}  // namespace

bool Pins::IsDown(const Vec3& up, float z) {
  // Both limits are exclusive: a pin tilted exactly 5 degrees at z = 150 still stands.
  return AngleBetween(up, kUp) > kFallenTiltDegrees || z > kFallenZ;
}

void Pins::Start() {
  GameObject* body = pin.get() != nullptr ? pin.get() : &gameObject();
  _positionPin = body->transform().position();
  // Set before the reset below, which moves the pin only once its spot is known. Without this
  // flag, a reset arriving before Start would send the pin to the origin.
  _spotTaken = true;
  Pins_Reset();
}

void Pins::OnEnable() {
  if (PinIndicateController* diagram = DiagramInUse()) diagram->SetPinImage(index, false);
}

void Pins::Pins_Reset() {
  _isSoundPlayed = false;
  PinHasFallen = false;
  if (RigidBody* rb = thisRb.get()) {
    // Leftover motion is cleared as well as the pose, or the pin would drift or spin off its spot
    // again.
    rb->SetVelocity(Vec3(0.0f));
    rb->SetAngularVelocity(Vec3(0.0f));
  }
  if (_spotTaken) {
    GameObject* body = pin.get() != nullptr ? pin.get() : &gameObject();
    body->transform().SetPosition(_positionPin);
    body->transform().SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (RigidBody* rb = thisRb.get()) rb->FreezeRotation(true);
  // Drops the unlock still pending from an earlier reset. With resets at 0 s and 0.15 s, the old
  // call would otherwise free the rotation at 0.2 s, only 0.05 s into the second lock.
  CancelInvoke("InvokeEnableRotation");
  Invoke("InvokeEnableRotation", kRotationLockSeconds, [this] { InvokeEnableRotation(); });
}

void Pins::InvokeEnableRotation() {
  if (RigidBody* rb = thisRb.get()) rb->FreezeRotation(false);
}

float Pins::GetAngularVelocity() const {
  const RigidBody* rb = thisRb.get();
  return rb != nullptr ? glm::length(rb->angularVelocity()) : 0.0f;
}

void Pins::Update() {
  const GameObject* body = pin.get() != nullptr ? pin.get() : &gameObject();
  // The tilt comes from the pin body, but z comes from this component's own object, which may be a
  // different one.
  if (IsDown(body->transform().up(), gameObject().transform().position().z)) PinHasFallen = true;
  if (PinHasFallen) {
    PinIndicateController* diagram = DiagramInUse();
    // Tested every frame, so a fallen pin is marked again if the diagram in use is cleared or
    // changes, while the sprite is set only when needed.
    if (diagram != nullptr && !diagram->IsPinDisable(index)) diagram->SetPinImage(index, true);
  }
}

void Pins::OnCollisionEnter(const Collision& collision) {
  if (collision.other_tag != "Ball") return;
  if (!_isSoundPlayed) {
    if (audio::SoundManager* sound = audio::SoundManager::Inst()) sound->Play("Pin", false, 0.0f);
    _isSoundPlayed = true;
  }
  if (PinHasFallen) {
    if (PinIndicateController* diagram = DiagramInUse()) diagram->SetPinImage(index, true);
  }
}

}  // namespace lb
