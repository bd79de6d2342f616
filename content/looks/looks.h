// Looks: every look the game sells and dresses the lane with, as texture sources (painted when
// first needed) and material parameters: the lane themes, the ball designs with their three
// variants each, and the pin sets.
//
// Rules: each kind is numbered from 0 in list order (the catalogue's item indices; ball variants
// 3d, 3d + 1, 3d + 2). Painting is deterministic: the same options give byte-identical pixels, and
// each source's cache key names its look and size. Making the set paints nothing.
#pragma once

#include <vector>

#include "content/looks/ball_design.h"
#include "content/looks/lane_theme.h"
#include "content/looks/pin_set.h"

namespace lb::looks {

struct LooksOptions {
  LaneThemeOptions lane;
  BallDesignOptions ball;
  PinSetOptions pin;
};

struct Looks {
  std::vector<LaneTheme> themes;
  std::vector<BallDesign> ball_designs;
  std::vector<PinSet> pin_sets;

  int BallVariantCount() const { return static_cast<int>(ball_designs.size()) * kVariantsPerBall; }
  // Variant `number` (3d + slot), or null when there is no such variant.
  const BallVariant* FindBallVariant(int number) const;
};

Looks MakeLooks(const LooksOptions& options = {});

}  // namespace lb::looks
