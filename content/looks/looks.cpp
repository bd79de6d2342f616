#include "content/looks/looks.h"

namespace lb::looks {

const BallVariant* Looks::FindBallVariant(int number) const {
  if (number < 0 || number >= BallVariantCount()) return nullptr;
  return &ball_designs[static_cast<size_t>(number / kVariantsPerBall)]
              .variants[static_cast<size_t>(number % kVariantsPerBall)];
}

Looks MakeLooks(const LooksOptions& o) {
  Looks looks;
  looks.ball_designs = MakeBallDesigns(o.ball);
  looks.themes = MakeLaneThemes(o.lane);
  looks.pin_sets = MakePinSets(o.pin);
  return looks;
}

}  // namespace lb::looks
