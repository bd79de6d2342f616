#include "content/looks/looks.h"

#include <future>

#include "engine/core/background_work.h"

namespace lb::looks {

const BallVariant* Looks::FindBallVariant(int number) const {
  if (number < 0 || number >= BallVariantCount()) return nullptr;
  return &ball_designs[static_cast<size_t>(number / kVariantsPerBall)]
              .variants[static_cast<size_t>(number % kVariantsPerBall)];
}

Looks MakeLooks(const LooksOptions& o) {
  // The three kinds paint side by side; each spreads its own items over threads too.
  auto themes = RunInBackground([&] { return MakeLaneThemes(o.lane); });
  auto pins = RunInBackground([&] { return MakePinSets(o.pin); });
  Looks looks;
  looks.ball_designs = MakeBallDesigns(o.ball);
  looks.themes = themes.get();
  looks.pin_sets = pins.get();
  return looks;
}

}  // namespace lb::looks
