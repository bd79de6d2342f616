/*
 * Converts between an object's stored local pose and its world pose by recursing through its
 * parents. WorldMatrix and rotation stamp their remembered result with epoch_, and Assign advances
 * epoch_ when a value changes, so the setters here need no invalidation of their own. World
 * setters convert into the parent's space and store only the local result.
 */
#include "engine/object/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/game_object.h"

namespace lb {

Mat4 Transform::LocalMatrix() const {
  // Composed so that a point is scaled first, then rotated, then moved: with scale 2, no rotation
  // and position (1,0,0), local (1,0,0) lands on (3,0,0).
  Mat4 m = glm::translate(Mat4(1.0f), local_position_);
  m *= glm::mat4_cast(local_rotation_);
  m = glm::scale(m, local_scale_);
  return m;
}

Mat4 Transform::WorldMatrix() const {
  // The stamp starts at 0 and epoch_ at 1, so the first call always derives the matrix.
  if (world_matrix_epoch_ == epoch_) return world_matrix_;
  const GameObject* parent = owner_->parent();
  world_matrix_ =
      parent == nullptr ? LocalMatrix() : parent->transform().WorldMatrix() * LocalMatrix();
  world_matrix_epoch_ = epoch_;
  return world_matrix_;
}

Vec3 Transform::position() const {
  const GameObject* parent = owner_->parent();
  if (parent == nullptr) return local_position_;
  return Vec3(parent->transform().WorldMatrix() * Vec4(local_position_, 1.0f));
}

void Transform::SetPosition(const Vec3& world) {
  const GameObject* parent = owner_->parent();
  if (parent == nullptr) {
    Assign(local_position_, world);
    return;
  }
  Assign(local_position_,
         Vec3(glm::inverse(parent->transform().WorldMatrix()) * Vec4(world, 1.0f)));
}

Quat Transform::rotation() const {
  const GameObject* parent = owner_->parent();
  if (parent == nullptr) return local_rotation_;
  if (world_rotation_epoch_ == epoch_) return world_rotation_;
  world_rotation_ = glm::normalize(parent->transform().rotation() * local_rotation_);
  world_rotation_epoch_ = epoch_;
  return world_rotation_;
}

void Transform::SetRotation(const Quat& world) {
  const GameObject* parent = owner_->parent();
  if (parent == nullptr) {
    Assign(local_rotation_, glm::normalize(world));
    return;
  }
  Assign(local_rotation_, glm::normalize(glm::inverse(parent->transform().rotation()) * world));
}

// Multiplies scales axis by axis and ignores rotations, so under a rotated, unevenly scaled parent
// it is only approximate.
Vec3 Transform::lossyScale() const {
  const GameObject* parent = owner_->parent();
  if (parent == nullptr) return local_scale_;
  return parent->transform().lossyScale() * local_scale_;
}

void Transform::LookAt(const Vec3& target, const Vec3& world_up) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, world_up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(WorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1.0f));
}

}  // namespace lb
