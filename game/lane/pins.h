// Pins: one of the ten pins. It decides when it has fallen (a tilt of more than 5 degrees from
// upright, or carried beyond z = 150; once fallen it stays fallen until reset), sounds once on the
// ball's first touch after each reset, marks its slot on the pin diagram in use, and can be put
// back on its spot, upright and still, with its rotation locked for 0.2 s so it settles.
#pragma once

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace lb {

class RigidBody;

class Pins : public Component {
 public:
  static constexpr float kFallenTiltDegrees = 5.0f;
  static constexpr float kFallenZ = 150.0f;
  static constexpr float kRotationLockSeconds = 0.2f;

  ObjectRef pin;          // the pin body that is tested, moved and turned
  Ref<RigidBody> thisRb;  // the pin's rigid body
  int index = 0;          // 0-9: its slot in the pin diagram and its identity in the split test
  bool PinHasFallen = false;

  void Pins_Reset();
  float GetAngularVelocity() const;
  void InvokeEnableRotation();
  // The fallen test, also usable on its own: tilt above 5 degrees or z above 150.
  static bool IsDown(const Vec3& up, float z);

  void OnCollisionEnter(const Collision& collision) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  Vec3 _positionPin{0.0f};
  bool _isSoundPlayed = false;
  bool _spotTaken = false;
};

}  // namespace lb
