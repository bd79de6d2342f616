// ArtFor: the one uploaded copy of a set of pictures and meshes, made for a renderer when it first
// asks and made again when another renderer asks (each test's fresh renderer, say); the earlier
// copy is dropped then, its textures with it.
//
// Rules: one copy per Art type; main thread only; the reference stays valid until a different
// renderer asks for the same Art.
#pragma once

#include "engine/render/renderer.h"

namespace lb::art {

template <class Art>
const Art& ArtFor(render::Renderer& renderer, Art (*make)(render::Renderer&)) {
  static render::Renderer* owner = nullptr;
  static Art art;
  if (owner != &renderer) {
    art = make(renderer);
    owner = &renderer;
  }
  return art;
}

}  // namespace lb::art
