#include "content/looks/ball_design.h"

#include "content/art/paint.h"
#include "content/looks/parallel_paint.h"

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
  v.cover.texture = art::MakeBallCoverTexture(colourway, height, seed);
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
  std::vector<BallVariant> variants =
      PaintInParallel(design_count * kVariantsPerBall, [&](int number) {
        const int d = number / kVariantsPerBall;
        const auto weight = static_cast<BallWeight>(number % kVariantsPerBall);
        const art::BallColourway& c = colourways[static_cast<size_t>(d)];
        // One swirl per design, so its three balls read as a family.
        const uint32_t seed = 101u + static_cast<uint32_t>(d) * 31u;
        const art::BallColourway colourway = weight == BallWeight::kLight   ? LightColourway(c)
                                             : weight == BallWeight::kHeavy ? HeavyColourway(c)
                                                                            : c;
        return MakeVariant(d, weight, colourway, o.cover_height, seed);
      });
  std::vector<BallDesign> designs(static_cast<size_t>(design_count));
  for (int d = 0; d < design_count; ++d) {
    BallDesign& design = designs[static_cast<size_t>(d)];
    design.name = colourways[static_cast<size_t>(d)].name;
    for (int slot = 0; slot < kVariantsPerBall; ++slot)
      design.variants[static_cast<size_t>(slot)] =
          std::move(variants[static_cast<size_t>(BallVariantNumber(d, slot))]);
  }
  return designs;
}

}  // namespace lb::looks
