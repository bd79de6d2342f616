#include "engine/render/shadow_casters.h"

#include <utility>

namespace lb::render {

void ShadowCasters::Begin(const Mat4& light_view_proj) {
  light_ = light_view_proj;
  casters_.clear();
}

void ShadowCasters::Add(MeshHandle mesh, uint32_t revision, const Mat4& world) {
  casters_.push_back({mesh, revision, world});
}

bool ShadowCasters::Changed() {
  if (drawn_valid_ && light_ == drawn_light_ && casters_ == drawn_) return false;
  drawn_light_ = light_;
  std::swap(drawn_, casters_);
  drawn_valid_ = true;
  return true;
}

}  // namespace lb::render
