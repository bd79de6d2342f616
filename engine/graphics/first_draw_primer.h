// FirstDrawPrimer: finds the hidden drawables of the scene that have never been drawn, so that the
// render system can draw them once, unseen, ahead of the frame. A renderer that builds its
// pipelines on first use (a software rasteriser compiles a shader for each new pairing of program
// and draw state, tens of milliseconds each) then pays for them while the scene loads, not in the
// frame that first shows them: the aiming aids and the aim line would otherwise stall the first
// frames of aiming.
//
// Rules: the scene is looked at again only when the world's structure has changed. A mesh renderer
// counts as seen once it has been drawn or primed, by its mesh, material and shadow options; one
// without a mesh is not looked at. The line pass is primed once: with the first hidden meshes, or
// the first time a hidden line renderer exists, unless a line is on show then. A primed frame is
// overwritten by the frame drawn after it, so nobody sees it.
#pragma once

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "engine/graphics/scene_components.h"
#include "engine/object/world.h"

namespace lb {

class FirstDrawPrimer {
 public:
  struct Batch {
    std::vector<const MeshRenderer*> meshes;
    bool line = false;
    bool empty() const { return meshes.empty() && !line; }
  };

  // The hidden drawables of `world` to draw once this frame; empty when there are none.
  Batch Collect(const World& world);

 private:
  using Key = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, bool>;
  static Key KeyOf(const MeshRenderer& renderer);

  bool looked_ = false;
  uint64_t structure_version_ = 0;
  std::set<Key> seen_;
  bool line_seen_ = false;
};

}  // namespace lb
