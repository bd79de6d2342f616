// BallDesign: one ball of the catalogue, offered on the lane in three variants (light, middle,
// heavy) that share its colourway and swirl but differ in shade, accent and gloss.
//
// Rules: designs are numbered by their position in MakeBallDesigns' list (the catalogue's item
// index, GeneralDataManager::CurrentBall); the order never changes and new designs go at the
// end. Design d's variants are numbered 3d, 3d + 1 and 3d + 2 (the ball-select panel's slots 0,
// 1 and 2), and `number` holds that. Covers are equirectangular textures for MakeSphere's uv
// layout (width twice the height), with finger holes. The same options give the same pixels.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/art/ball_textures.h"
#include "content/looks/surface_look.h"

namespace lb::looks {

inline constexpr int kVariantsPerBall = 3;

enum class BallWeight { kLight = 0, kMiddle = 1, kHeavy = 2 };

struct BallVariant {
  std::string name;
  int number = 0;  // 3d + slot
  BallWeight weight = BallWeight::kMiddle;
  art::BallColourway colourway;  // the colours the cover was painted with
  SurfaceLook cover;
};

struct BallDesign {
  std::string name;
  std::array<BallVariant, kVariantsPerBall> variants;
};

struct BallDesignOptions {
  int cover_height = 128;  // cover textures are twice as wide
};

// The variant number of slot `slot` (0, 1, 2) of design `design`.
constexpr int BallVariantNumber(int design, int slot) {
  return kVariantsPerBall * design + slot;
}

std::vector<BallDesign> MakeBallDesigns(const BallDesignOptions& options = {});

}  // namespace lb::looks
