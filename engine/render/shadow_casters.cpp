#include "engine/render/shadow_casters.h"

#include <algorithm>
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
  if (drawn_.Shows(light_, content_, casters_)) return false;
  // The map last drawn holds the frame before's casters (a frame either matched it or replaced
  // it), so a caster found in it stood still since.
  resting_.clear();
  moving_.clear();
  const bool same_view = drawn_.valid && drawn_.light == light_ && drawn_.content == content_;
  for (const Caster& c : casters_) {
    const bool still = same_view && std::find(drawn_.casters.begin(), drawn_.casters.end(), c) !=
                                        drawn_.casters.end();
    (still ? resting_ : moving_).push_back(c);
  }
  resting_changed_ = !resting_.empty() && !resting_layer_.Shows(light_, content_, resting_);
  if (resting_changed_) resting_layer_ = {true, light_, content_, resting_};
  drawn_.valid = true;
  drawn_.light = light_;
  drawn_.content = content_;
  std::swap(drawn_.casters, casters_);
  return true;
}

}  // namespace lb::render
