// What a shadow map was last drawn from: the light's view, every caster (its mesh and its place)
// and the renderer's content revision. A frame whose casters and light are exactly those of the map
// already drawn has nothing new to draw into it, so the pass is skipped and the map is read as it
// stands.
//
// Rules: the content revision is the renderer's count of meshes and textures changed in place, so
// new vertices under an old handle draw the map again; places and the light's view compare bit for
// bit, so any movement at all does too. Until a first list is drawn, every list is new. Plain CPU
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
    Mat4 world{1.0f};
    friend bool operator==(const Caster&, const Caster&) = default;
  };

  // Starts the list of this frame's casters, seen through `light_view_proj`.
  void Begin(const Mat4& light_view_proj, uint64_t content_revision);
  void Add(MeshHandle mesh, const Mat4& world);
  // True when this frame's list differs from the one the map was last drawn from; it then becomes
  // the map's (the caller draws it). False: the map already shows these casters.
  bool Changed();
  // The casters the map was last drawn from.
  const std::vector<Caster>& Drawn() const { return drawn_; }

 private:
  Mat4 light_{1.0f}, drawn_light_{1.0f};
  uint64_t content_ = 0, drawn_content_ = 0;
  std::vector<Caster> casters_, drawn_;
  bool drawn_valid_ = false;
};

}  // namespace lb::render
