#include "engine/render/shadow_frustum.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace lb::render {

Mat4 ShadowViewProjection(const DirectionalLight& light) {
  const Aabb& box = light.shadow_region;
  const Vec3 centre = (box.min + box.max) * 0.5f;
  const float radius = glm::length(box.max - box.min) * 0.5f + 1.0f;
  Vec3 dir = NormalizeOrZero(light.direction);
  if (dir == Vec3(0.0f)) dir = Vec3(0.0f, -1.0f, 0.0f);
  const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
  const Mat4 view = glm::lookAt(centre - dir * radius * 2.0f, centre, up);
  Vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                      (i & 4) ? box.max.z : box.min.z);
    const Vec3 p = Vec3(view * Vec4(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // View space looks down -z: near is -hi.z, far is -lo.z. A little slack keeps edges inside.
  const float slack = 0.5f;
  const Mat4 proj = glm::ortho(lo.x - slack, hi.x + slack, lo.y - slack, hi.y + slack,
                               -hi.z - slack, -lo.z + slack);
  return proj * view;
}

float SphereTexels(const Mat4& light_mvp, const Vec3& half_extent, int map_size) {
  // Orthographic: a sphere of radius r spans 2 r |row| of clip space along an axis whose row of
  // the linear part is `row`, and clip space's 2 units span the map's size.
  const auto across = [&](int axis) {
    return glm::length(Vec3(light_mvp[0][axis], light_mvp[1][axis], light_mvp[2][axis]));
  };
  return glm::length(half_extent) * std::max(across(0), across(1)) * static_cast<float>(map_size);
}

bool ReachesShadowMap(const Mat4& to_map, const Vec3& centre, const Vec3& half_extent) {
  bool left = true, right = true, below = true, above = true, beyond = true;
  for (int i = 0; i < 8; ++i) {
    const Vec4 p = to_map * Vec4(BoxCorner(centre, half_extent, i), 1.0f);
    left = left && p.x < 0.0f;
    right = right && p.x > 1.0f;
    below = below && p.y < 0.0f;
    above = above && p.y > 1.0f;
    beyond = beyond && p.z >= 1.0f;
  }
  return !(left || right || below || above || beyond);
}

}  // namespace lb::render
