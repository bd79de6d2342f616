// The light and the surroundings of a frame: one directional light (the sun or the alley's key
// light) and the environment (sky gradient and ambient light).
//
// Rules: `direction` is the way the light travels (from the light towards the scene); it need not
// be unit length but must not be zero. Shadows are cast only into `shadow_region`, a world-space
// box the shadow map is fitted to: keep it tight around what must cast crisp shadows (the ball and
// pins on the lane). Colours are display colours in [0, 1].
#pragma once

#include "engine/core/math.h"

namespace lb::render {

struct Aabb {
  Vec3 min{-10.0f, -10.0f, -10.0f};
  Vec3 max{10.0f, 10.0f, 10.0f};
  friend bool operator==(const Aabb&, const Aabb&) = default;
};

struct DirectionalLight {
  Vec3 direction{-0.3f, -1.0f, 0.4f};
  Vec3 colour{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  bool casts_shadows = true;
  Aabb shadow_region{};
  float shadow_strength = 0.75f;  // 1 = shadowed areas get only ambient light
  friend bool operator==(const DirectionalLight&, const DirectionalLight&) = default;
};

struct Environment {
  Vec3 sky_top{0.04f, 0.06f, 0.16f};
  Vec3 sky_horizon{0.16f, 0.20f, 0.36f};
  Vec3 ambient{0.30f, 0.30f, 0.36f};
  friend bool operator==(const Environment&, const Environment&) = default;
};

}  // namespace lb::render
