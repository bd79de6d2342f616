// Handles that name the renderer's resources (meshes, textures, materials).
//
// A handle is an index plus a generation: once a resource is destroyed its slot may be reused, and
// an old handle to it then reads as stale instead of reaching the new resource. A default handle
// (id 0) is "none". Handles are plain values, safe to copy and compare, and mean nothing outside
// the renderer that made them.
#pragma once

#include <cstdint>

namespace lb::render {

template <typename Tag>
struct Handle {
  uint32_t index = 0;       // slot + 1; 0 means none
  uint32_t generation = 0;  // bumps every time the slot is reused

  bool IsNone() const { return index == 0; }
  explicit operator bool() const { return index != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

struct MeshTag {};
struct TextureTag {};
struct MaterialTag {};

using MeshHandle = Handle<MeshTag>;
using TextureHandle = Handle<TextureTag>;
using MaterialHandle = Handle<MaterialTag>;

}  // namespace lb::render
