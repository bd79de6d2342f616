// The position, rotation and scale of a game object relative to its parent.
//
// Every GameObject owns exactly one Transform. Local values are stored; world values are derived by
// walking up the parents, so they are always current. Rotations are quaternions; Euler angles are
// read in [0, 360) using the conventions of engine/core/math.h.
//
// The world matrix and world rotation are remembered once derived, until any transform's local
// values or any object's parent change (one process-wide counter, bumped by every such change):
// reading many transforms between changes, as the physics does every step, derives each parent
// once. The remembered values are exactly what deriving them again would give.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/math.h"

namespace lb {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject& gameObject() const { return *owner_; }

  // Local (relative to the parent).
  const Vec3& localPosition() const { return local_position_; }
  void SetLocalPosition(const Vec3& p) { Assign(local_position_, p); }
  const Quat& localRotation() const { return local_rotation_; }
  void SetLocalRotation(const Quat& q) { Assign(local_rotation_, glm::normalize(q)); }
  Vec3 localEulerAngles() const { return QuatToEuler(local_rotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { Assign(local_rotation_, EulerToQuat(degrees)); }
  const Vec3& localScale() const { return local_scale_; }
  void SetLocalScale(const Vec3& s) { Assign(local_scale_, s); }

  // World.
  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return ForwardOf(rotation()); }
  Vec3 up() const { return UpOf(rotation()); }
  Vec3 right() const { return RightOf(rotation()); }

  // Turns so that forward points at `target` (world), with up leaning towards `world_up`.
  void LookAt(const Vec3& target, const Vec3& world_up = kUp);

  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // Called when an object's parent changes: every remembered world value is dropped.
  static void HierarchyChanged() { ++epoch_; }

 private:
  // Stores a local value; a value with different bits drops every remembered world value.
  template <class V>
  static void Assign(V& field, const V& value) {
    if (std::memcmp(&field, &value, sizeof(V)) != 0) ++epoch_;
    field = value;
  }

  inline static uint64_t epoch_ = 1;

  GameObject* owner_;
  Vec3 local_position_{0.0f};
  Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 local_scale_{1.0f};
  mutable uint64_t world_matrix_epoch_ = 0;
  mutable Mat4 world_matrix_{1.0f};
  mutable uint64_t world_rotation_epoch_ = 0;
  mutable Quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace lb
