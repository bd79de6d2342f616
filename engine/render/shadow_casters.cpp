#include "engine/render/shadow_casters.h"

#include <utility>

namespace lb::render {

void ShadowCasters::Begin(const Mat4& light_view_proj, uint64_t content_revision) {
  light_ = light_view_proj;
  content_ = content_revision;
  casters_.clear();
}

void ShadowCasters::Add(MeshHandle mesh, const Mat4& world) {
  casters_.push_back({mesh, world});
}

bool ShadowCasters::Changed() {
  if (drawn_valid_ && light_ == drawn_light_ && content_ == drawn_content_ && casters_ == drawn_)
    return false;
  drawn_light_ = light_;
  drawn_content_ = content_;
  std::swap(drawn_, casters_);
  drawn_valid_ = true;
  return true;
}

}  // namespace lb::render
