#include "engine/graphics/first_draw_primer.h"

namespace lb {

FirstDrawPrimer::Key FirstDrawPrimer::KeyOf(const MeshRenderer& renderer) {
  // Whether a mesh casts a shadow changes only the shadow pass, whose program is the same for all.
  return {renderer.mesh.index, renderer.mesh.generation, renderer.material.index,
          renderer.material.generation, renderer.receiveShadows};
}

FirstDrawPrimer::Batch FirstDrawPrimer::Collect(const World& world) {
  Batch batch;
  if (looked_ && world.structureVersion() == structure_version_) return batch;
  looked_ = true;
  structure_version_ = world.structureVersion();
  for (const MeshRenderer* m : world.FindObjectsOfType<MeshRenderer>(true)) {
    if (!m->mesh) continue;
    // A drawable on show is drawn this frame anyway; only the hidden ones need priming.
    if (seen_.insert(KeyOf(*m)).second && !m->isActiveAndEnabled()) batch.meshes.push_back(m);
  }
  if (!line_seen_) {
    // A line on show is drawn this frame anyway. Otherwise the line pass is primed along with the
    // first hidden meshes, since lines are often made later (the aim line comes with each ball).
    bool shown = false, hidden = !batch.meshes.empty();
    for (const LineRenderer* l : world.FindObjectsOfType<LineRenderer>(true)) {
      (l->isActiveAndEnabled() && l->positionCount() >= 2 ? shown : hidden) = true;
    }
    line_seen_ = shown || hidden;
    batch.line = hidden && !shown;
  }
  return batch;
}

}  // namespace lb
