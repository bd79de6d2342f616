// A handle to a rigid body of a PhysicsWorld.
//
// Index plus generation: once a body is destroyed its handle reads as invalid, even after the slot
// is reused by a new body. A default-constructed handle refers to nothing. Handles are plain
// values, cheap to copy and safe to keep across frames; every world call given a stale handle is a
// no-op that answers a default value.
#pragma once

#include <cstdint>

namespace lb::physics {

struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never a live generation

  bool IsNull() const { return generation == 0; }
  friend bool operator==(const BodyId&, const BodyId&) = default;
  friend auto operator<=>(const BodyId&, const BodyId&) = default;
};

}  // namespace lb::physics
