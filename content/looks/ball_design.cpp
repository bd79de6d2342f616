#include "content/looks/ball_design.h"

#include <string>

#include "content/art/paint.h"

namespace lb::looks {
namespace {

using art::Mix;

// The light ball: the colourway washed towards white, a soft pearly finish.
art::BallColourway LightColourway(const art::BallColourway& c) {
  return {c.name + " Light", Mix(c.base, Vec3(1.0f), 0.30f), Mix(c.swirl, Vec3(1.0f), 0.45f),
          c.base};
}

// The heavy ball: a deeper base, the swirl kept vivid, and a bright accent of the swirl's colour
// lifted towards white in place of the dark one.
art::BallColourway HeavyColourway(const art::BallColourway& c) {
  return {c.name + " Heavy", c.base * 0.5f, c.swirl, Mix(c.swirl, Vec3(1.0f), 0.55f)};
}

BallVariant MakeVariant(int design, BallWeight weight, const art::BallColourway& colourway,
                        int height, uint32_t seed) {
  BallVariant v;
  v.name = colourway.name;
  v.number = BallVariantNumber(design, static_cast<int>(weight));
  v.weight = weight;
  v.colourway = colourway;
  const render::IntSize size = art::BallCoverSize(height);
  v.cover.texture = render::MakeTextureSource(
      size.width, size.height,
      "ball-cover-" + std::to_string(v.number) + "-" + std::to_string(size.height),
      [colourway, height, seed] { return art::MakeBallCoverTexture(colourway, height, seed); });
  switch (weight) {
    case BallWeight::kLight:
      v.cover.specular = 0.7f;
      v.cover.roughness = 0.3f;
      break;
    case BallWeight::kMiddle:
      v.cover.specular = 1.0f;
      v.cover.roughness = 0.14f;
      break;
    case BallWeight::kHeavy:
      v.cover.specular = 1.0f;
      v.cover.roughness = 0.07f;
      break;
  }
  return v;
}

}  // namespace

std::vector<BallDesign> MakeBallDesigns(const BallDesignOptions& o) {
  const auto& colourways = art::BallColourways();
  const int design_count = static_cast<int>(colourways.size());
  std::vector<BallDesign> designs(static_cast<size_t>(design_count));
  for (int d = 0; d < design_count; ++d) {
    BallDesign& design = designs[static_cast<size_t>(d)];
    const art::BallColourway& c = colourways[static_cast<size_t>(d)];
    design.name = c.name;
    // One swirl per design, so its three balls read as a family.
    const uint32_t seed = 101u + static_cast<uint32_t>(d) * 31u;
    for (int slot = 0; slot < kVariantsPerBall; ++slot) {
      const auto weight = static_cast<BallWeight>(slot);
      const art::BallColourway colourway = weight == BallWeight::kLight   ? LightColourway(c)
                                           : weight == BallWeight::kHeavy ? HeavyColourway(c)
                                                                          : c;
      design.variants[static_cast<size_t>(slot)] =
          MakeVariant(d, weight, colourway, o.cover_height, seed);
    }
  }
  return designs;
}

}  // namespace lb::looks
