// Weak identities of engine objects: a slot index plus a generation.
//
// A slot's generation grows every time its occupant is destroyed, so an id taken earlier stops
// matching and reads as empty: "a destroyed object counts as none" is a property of the id, never
// a check the game has to remember. Generation 0 is never used, so a default id is always empty.
#pragma once

#include <cstdint>
#include <functional>

namespace lb {

struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return generation == 0; }
  friend bool operator==(const SlotId&, const SlotId&) = default;
  uint64_t Packed() const { return (uint64_t{generation} << 32) | index; }
};

}  // namespace lb

template <>
struct std::hash<lb::SlotId> {
  size_t operator()(const lb::SlotId& id) const noexcept {
    return std::hash<uint64_t>{}(id.Packed());
  }
};
