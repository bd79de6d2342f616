// What a shadow map was last drawn from: the light's view, every caster (its mesh and its place)
// and the renderer's content revision. A frame whose casters and light are exactly those of the map
// already drawn has nothing new to draw into it, so the pass is skipped and the map is read as it
// stands.
//
// A map that must be drawn again is drawn in two layers. The casters that stand exactly where they
// stood in the frame before (pins at rest while the ball rolls) are "resting": they are drawn into
// a map of their own, kept for as long as the same casters rest, and each frame's map starts as a
// copy of it, with only the moving casters drawn over it. A depth map keeps the nearest depth
// whatever the order of drawing, so the two layers give the same map as one pass.
//
// Rules: the content revision is the renderer's count of meshes and textures changed in place or
// destroyed, so new vertices under an old handle draw the maps again; places and the light's view
// compare bit for bit, so any movement at all does too. Until a first list is drawn, every list is
// new. Plain CPU code.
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
  // the map's (the caller draws it, as Resting() and Moving() say). False: the map already shows
  // these casters.
  bool Changed();

  // After Changed() returned true: this frame's resting casters (in the order they came) and the
  // others; whether the resting layer must be drawn again (its casters, the light or the content
  // differ from those it was drawn from).
  const std::vector<Caster>& Resting() const { return resting_; }
  const std::vector<Caster>& Moving() const { return moving_; }
  bool RestingLayerChanged() const { return resting_changed_; }

 private:
  struct Layer {
    bool valid = false;
    Mat4 light{1.0f};
    uint64_t content = 0;
    std::vector<Caster> casters;
    bool Shows(const Mat4& l, uint64_t c, const std::vector<Caster>& list) const {
      return valid && l == light && c == content && list == casters;
    }
  };

  Mat4 light_{1.0f};
  uint64_t content_ = 0;
  std::vector<Caster> casters_;
  Layer drawn_;  // the whole map
  Layer resting_layer_;
  std::vector<Caster> resting_, moving_;
  bool resting_changed_ = false;
};

}  // namespace lb::render
