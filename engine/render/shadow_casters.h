// What a shadow map was last drawn from: the light's view and every caster (its mesh, the mesh's
// contents and its place). A frame whose casters and light are exactly those of the map already
// drawn has nothing new to draw into it, so the pass is skipped and the map is read as it stands.
//
// Rules: a caster is named by its mesh handle and the mesh's revision, which the renderer bumps
// whenever the mesh's vertices change; places and the light's view compare bit for bit, so any
// movement at all draws the map again. Until a first list is drawn, every list is new. Plain CPU
// code.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_handles.h"

namespace lb::render {

class ShadowCasters {
 public:
  struct Caster {
    MeshHandle mesh;
    uint32_t revision = 0;
    Mat4 world{1.0f};
    friend bool operator==(const Caster&, const Caster&) = default;
  };

  // Starts the list of this frame's casters, seen through `light_view_proj`.
  void Begin(const Mat4& light_view_proj);
  void Add(MeshHandle mesh, uint32_t revision, const Mat4& world);
  // True when this frame's list differs from the one the map was last drawn from; it then becomes
  // the map's (the caller draws it). False: the map already shows these casters.
  bool Changed();
  // The casters the map was last drawn from.
  const std::vector<Caster>& Drawn() const { return drawn_; }

 private:
  Mat4 light_{1.0f}, drawn_light_{1.0f};
  std::vector<Caster> casters_, drawn_;
  bool drawn_valid_ = false;
};

}  // namespace lb::render
