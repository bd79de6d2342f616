// Checks shared by every renderer so that headless runs reject exactly what windowed runs reject.
#pragma once

#include <cmath>
#include <string>

#include "engine/render/material_desc.h"
#include "engine/render/render_handles.h"
#include "engine/render/texture_data.h"

namespace lb::render {

// Empty when the texture can be created, otherwise what is wrong with it.
std::string ValidateTexture(const TextureData& texture);

// Whether Renderer::SetSimplerMesh takes `simpler` as `mesh`'s stand-in: `mesh` live, `simpler`
// live or none, not `mesh` itself, and a finite size. `live` says whether a handle names a mesh.
template <typename IsLive>
bool AcceptsSimplerMesh(MeshHandle mesh, MeshHandle simpler, float below_pixels, IsLive live) {
  return live(mesh) && std::isfinite(below_pixels) && !(simpler == mesh) &&
         (simpler.IsNone() || live(simpler));
}

}  // namespace lb::render
